#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cl/CL_DomElement.h"
#include "cl/CL_Image.h"
#include "cl/CL_Sprite.h"

class CL_GraphicContext;

// Named images and sprites described by resource XML files. An id is the path of section
// names and the resource name, "Section/Name"; a name without sections is also found when
// exactly one resource ends in it. Files named in a resource file are taken relative to that
// file's folder. Pictures are loaded on first use and shared by every image and sprite made
// from the same file.
class CL_ResourceManager {
public:
    CL_ResourceManager();
    // Reads a resource file; throws CL_Exception when it is missing or not XML.
    explicit CL_ResourceManager(const std::string& filename);

    void load(const std::string& filename);
    // Makes the other manager's resources reachable from this one as well.
    void add_resources(const CL_ResourceManager& other);

    bool resource_exists(const std::string& id) const;
    // "image", "sprite", ... or empty when there is no such resource.
    std::string get_resource_type(const std::string& id) const;
    std::vector<std::string> get_resource_names() const;

    // Each throws CL_Exception when the resource or its picture is missing.
    CL_Image get_image(CL_GraphicContext& gc, const std::string& id);
    // A sprite with its own animation state.
    CL_Sprite get_sprite(CL_GraphicContext& gc, const std::string& id);

private:
    struct Resource {
        CL_DomElement element;
        std::filesystem::path folder;
    };

    void add_section(const CL_DomElement& section, const std::string& prefix, const std::filesystem::path& folder);
    const Resource& find(const std::string& id, const std::string& type) const;
    const Resource* lookup(const std::string& id) const;
    CL_Image picture(const Resource& resource, const std::string& file);
    void add_sprite_images(CL_Sprite& sprite, const Resource& resource);
    static void apply_sprite_settings(CL_Sprite& sprite, const CL_DomElement& element);

    std::map<std::string, std::shared_ptr<const Resource>> resources_;
    std::shared_ptr<std::map<std::string, CL_Image>> pictures_;
};
