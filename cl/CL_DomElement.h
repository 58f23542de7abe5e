#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

// One element of an XML file read by the library (resources, GUI XML): its tag, attributes
// and child elements, all in UTF-8 whatever the file's encoding.
class CL_DomElement {
public:
    CL_DomElement() = default;
    explicit CL_DomElement(std::string tag) : tag_(std::move(tag)) {}

    // Reads a whole file; throws CL_Exception when it is missing or not well-formed XML.
    // Files declared as GB2312/GBK, and any text that is not UTF-8, are read as GBK.
    static CL_DomElement load_file(const std::filesystem::path& path);

    const std::string& get_tag_name() const { return tag_; }
    bool has_attribute(const std::string& name) const { return attributes_.count(name) != 0; }
    std::string get_attribute(const std::string& name, const std::string& fallback = {}) const;
    int get_attribute_int(const std::string& name, int fallback = 0) const;
    // Exactly values.size() integers separated by commas or blanks ("10,20,110,60"), each
    // a plausible pixel coordinate (magnitude at most kCoordinateLimit), so that sums and
    // differences of them stay far inside int. Else false, with values unchanged.
    static constexpr int kCoordinateLimit = 1 << 16;
    bool get_attribute_ints(const std::string& name, std::span<int> values) const;
    // "true", "yes" and "1" are true; other text false; no attribute the fallback.
    bool get_attribute_bool(const std::string& name, bool fallback = false) const;
    const std::map<std::string, std::string>& get_attributes() const { return attributes_; }
    void set_attribute(const std::string& name, const std::string& value) { attributes_[name] = value; }

    const std::vector<CL_DomElement>& get_children() const { return children_; }
    std::vector<CL_DomElement>& get_children() { return children_; }
    // The first child with the tag, or null.
    const CL_DomElement* first_child(const std::string& tag) const;
    const std::string& get_text() const { return text_; }
    void set_text(const std::string& text) { text_ = text; }

private:
    std::string tag_;
    std::map<std::string, std::string> attributes_;
    std::vector<CL_DomElement> children_;
    std::string text_;
};
