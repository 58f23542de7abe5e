/*
 * Loads an XML resource description into a map from slash-joined ids to elements, each remembering
 * its file's folder, and builds images and sprites from it on request. Nested sections add their
 * names as prefixes to the ids. Each picture file is decoded once per resolved path and cached, so
 * images and sprites using the same file share one CL_Image. A lookup accepts a full id or a
 * unique trailing part of one. A missing or wrong-type resource, an unreadable file, a sprite
 * without frames or a grid outside its picture throws CL_Exception.
 */
#include "cl/CL_ResourceManager.h"

#include <QImage>
#include <algorithm>
#include <cstdint>

#include "cl/CL_Exception.h"
#include "cl/CL_System.h"

namespace {

// "12,34" or "12 34"; anything else gives the fallback.
CL_Point ParsePair(const CL_DomElement& element, const std::string& name, CL_Point fallback)
{
    int values[2] = {};
    if (!element.get_attribute_ints(name, values)) return fallback;
    return {values[0], values[1]};
}

CL_Sprite::ShowOnFinish ShowOnFinishFromName(const std::string& name)
{
    if (name == "last_frame") return CL_Sprite::show_last_frame;
    if (name == "first_frame") return CL_Sprite::show_first_frame;
    // Any other name, a missing one included, shows nothing when the animation ends.
    return CL_Sprite::show_blank;
}

} // namespace

// The cache sits behind a shared pointer, so copying that member shares one cache rather than
// duplicating it.
CL_ResourceManager::CL_ResourceManager() : pictures_(std::make_shared<std::map<std::string, CL_Image>>()) {}

CL_ResourceManager::CL_ResourceManager(const std::string& filename) : CL_ResourceManager()
{
    load(filename);
}

void CL_ResourceManager::load(const std::string& filename)
{
    const std::filesystem::path path = CL_System::resolve_file(filename);
    const CL_DomElement root = CL_DomElement::load_file(path);
    // Resources keep the description's folder, so their file attributes resolve relative to it.
    add_section(root, {}, path.parent_path());
}

void CL_ResourceManager::add_section(const CL_DomElement& section, const std::string& prefix,
                                     const std::filesystem::path& folder)
{
    for (const CL_DomElement& child : section.get_children()) {
        const std::string name = child.get_attribute("name");
        // Unnamed children are skipped together with everything inside them, sections included.
        if (name.empty()) continue;
        // Example: an image named back in section cards inside section game gets the id
        // game/cards/back.
        const std::string id = prefix.empty() ? name : prefix + "/" + name;
        if (child.get_tag_name() == "section") {
            add_section(child, id, folder);
        } else {
            // A later element with the same id replaces the earlier one.
            resources_[id] = std::make_shared<const Resource>(Resource{child, folder});
        }
    }
}

void CL_ResourceManager::add_resources(const CL_ResourceManager& other)
{
    // emplace keeps existing ids, so on a clash this manager's own resource stays; the resources
    // themselves are shared, not copied.
    for (const auto& [id, resource] : other.resources_) resources_.emplace(id, resource);
}

const CL_ResourceManager::Resource* CL_ResourceManager::lookup(const std::string& id) const
{
    if (const auto found = resources_.find(id); found != resources_.end()) return found->second.get();
    const Resource* match = nullptr;
    const std::string suffix = "/" + id;
    for (const auto& [key, resource] : resources_) {
        // Matches only at a slash boundary, so back finds cards/back but not cardsback. Two
        // matches make the id ambiguous and give nothing rather than one of them.
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            if (match) return nullptr;
            match = resource.get();
        }
    }
    return match;
}

const CL_ResourceManager::Resource& CL_ResourceManager::find(const std::string& id, const std::string& type) const
{
    const Resource* resource = lookup(id);
    // A resource with another tag is reported as not found, just like a missing one.
    if (!resource || resource->element.get_tag_name() != type) {
        throw CL_Exception("Resource not found: " + id + " (" + type + ")");
    }
    return *resource;
}

bool CL_ResourceManager::resource_exists(const std::string& id) const
{
    return lookup(id) != nullptr;
}

std::string CL_ResourceManager::get_resource_type(const std::string& id) const
{
    const Resource* resource = lookup(id);
    return resource ? resource->element.get_tag_name() : std::string();
}

std::vector<std::string> CL_ResourceManager::get_resource_names() const
{
    std::vector<std::string> names;
    for (const auto& entry : resources_) names.push_back(entry.first);
    return names;
}

CL_Image CL_ResourceManager::picture(const Resource& resource, const std::string& file)
{
    if (file.empty()) throw CL_Exception("Resource without a file: " + resource.element.get_attribute("name"));
    const std::string path = CL_System::resolve_file(file, resource.folder).string();
    // Keyed by the resolved path, so resources naming the same file through different relative
    // paths share one image.
    if (const auto found = pictures_->find(path); found != pictures_->end()) return found->second;
    const CL_Image image = CL_Image::open_file(path);
    // A failed load is not cached, so each later request tries the file again and throws again.
    if (image.is_null()) throw CL_Exception("Unable to load image: " + path);
    pictures_->emplace(path, image);
    return image;
}

CL_Image CL_ResourceManager::get_image(CL_GraphicContext&, const std::string& id)
{
    const Resource& resource = find(id, "image");
    return picture(resource, resource.element.get_attribute("file"));
}

CL_Sprite CL_ResourceManager::get_sprite(CL_GraphicContext&, const std::string& id)
{
    const Resource& resource = find(id, "sprite");
    CL_Sprite sprite;
    add_sprite_images(sprite, resource);
    // Checked before the settings are applied, so a sprite left without frames never gets that
    // far.
    if (sprite.is_null()) throw CL_Exception("Sprite without frames: " + id);
    apply_sprite_settings(sprite, resource.element);
    sprite.restart();
    return sprite;
}

void CL_ResourceManager::add_sprite_images(CL_Sprite& sprite, const Resource& resource)
{
    for (const CL_DomElement& element : resource.element.get_children()) {
        if (element.get_tag_name() != "image") continue;
        const CL_Image image = picture(resource, element.get_attribute("file"));
        const CL_DomElement* grid = element.first_child("grid");
        if (!grid) {
            sprite.add_frame(image);
            continue;
        }
        // Counts below 1 become 1, which also keeps the divisions below from dividing by zero.
        const CL_Point array = ParsePair(*grid, "array", {1, 1});
        const int columns = std::max(array.x, 1);
        const int rows = std::max(array.y, 1);
        const CL_Point position = ParsePair(*grid, "pos", {0, 0});
        // By default the cells split the area right of and below pos evenly: a 400 x 300 sheet at
        // pos (0, 0) with array 4,3 gives 100 x 100 cells, with any remainder dropped.
        const CL_Point whole_cell((image.get_width() - position.x) / columns, (image.get_height() - position.y) / rows);
        const CL_Point cell = ParsePair(*grid, "size", whole_cell);
        // Every cell lies inside the picture, which also bounds the number of frames.
        const bool inside = position.x >= 0 && position.y >= 0 && cell.x > 0 && cell.y > 0 &&
                            position.x + std::int64_t{columns} * cell.x <= image.get_width() &&
                            position.y + std::int64_t{rows} * cell.y <= image.get_height();
        // The products are taken in 64 bits, so a huge count or cell size cannot wrap around and
        // pass the check.
        if (!inside) throw CL_Exception("Sprite grid outside its picture: " + element.get_attribute("file"));
        // columns * rows cannot overflow here, since the check bounds the columns by the picture's
        // width and the rows by its height.
        const int skip = std::clamp(grid->get_attribute_int("array_skipframes"), 0, columns * rows);
        sprite.add_grid_frames(image, position, CL_Size(cell.x, cell.y), columns, rows, skip);
    }
}

void CL_ResourceManager::apply_sprite_settings(CL_Sprite& sprite, const CL_DomElement& element)
{
    if (const CL_DomElement* animation = element.first_child("animation")) {
        // Without attributes a sprite plays forward, loops, uses a delay of 60 and shows nothing
        // when it finishes.
        sprite.set_delay(animation->get_attribute_int("speed", 60));
        sprite.set_play_loop(animation->get_attribute_bool("loop", true));
        sprite.set_play_pingpong(animation->get_attribute_bool("pingpong", false));
        sprite.set_play_backward(animation->get_attribute("direction") == "backward");
        sprite.set_show_on_finish(ShowOnFinishFromName(animation->get_attribute("on_finish", "blank")));
    }
    if (const CL_DomElement* translation = element.first_child("translation")) {
        sprite.set_alignment(CL_OriginFromName(translation->get_attribute("origin", "top_left")),
                             translation->get_attribute_int("x"), translation->get_attribute_int("y"));
    }
    if (const CL_DomElement* hotspot = element.first_child("hotspot")) {
        sprite.set_hotspot(CL_OriginFromName(hotspot->get_attribute("origin", "top_left")),
                           hotspot->get_attribute_int("x"), hotspot->get_attribute_int("y"));
    }
    for (const CL_DomElement& frame : element.get_children()) {
        if (frame.get_tag_name() != "frame") continue;
        // Per-frame settings are keyed by nr; a frame without it passes -1 on to the sprite.
        const int number = frame.get_attribute_int("nr", -1);
        if (frame.has_attribute("speed")) sprite.set_frame_delay(number, frame.get_attribute_int("speed"));
        // Either coordinate being present sets the whole offset.
        if (frame.has_attribute("x") || frame.has_attribute("y")) {
            sprite.set_frame_offset(number, {frame.get_attribute_int("x"), frame.get_attribute_int("y")});
        }
    }
}
