/*
 * Reads an XML file through TinyXML into a tree of CL_DomElement values, turning every tag,
 * attribute and text into UTF-8 on the way. Attribute queries on the tree then parse the stored
 * text into ints, int lists or bools, falling back to a given value or false when the text does
 * not fit.
 */
#include "cl/CL_DomElement.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tinyxml.h>

#include "cl/CL_Exception.h"
#include "core/XmlDocumentFile.h"
#include "core/XmlText.h"

namespace {

// Recurses once per child element. GetText yields text only when text is the element's first
// child, so text that follows a child element is not kept.
CL_DomElement Convert(const TiXmlElement& source, const XmlText& text)
{
    CL_DomElement element(text(source.Value()));
    for (const TiXmlAttribute* a = source.FirstAttribute(); a; a = a->Next()) element.set_attribute(text(a->Name()), text(a->Value()));
    if (const char* body = source.GetText()) element.set_text(text(body));
    for (const TiXmlElement* child = source.FirstChildElement(); child; child = child->NextSiblingElement()) {
        element.get_children().push_back(Convert(*child, text));
    }
    return element;
}

} // namespace

CL_DomElement CL_DomElement::load_file(const std::filesystem::path& path)
{
    std::string error;
    TiXmlDocument document;
    // A file that cannot be loaded throws with the loader's message; one that loads but has parse
    // errors throws with its path and the failure text.
    if (!XmlDocumentFile::Load(path, XmlDocumentFile::Encoding::Legacy, document, error)) throw CL_Exception(error);
    if (const std::string failure = XmlDocumentFile::Failure(document); !failure.empty()) {
        throw CL_Exception("XML error in " + path.string() + ": " + failure);
    }
    return Convert(*document.RootElement(), XmlText(document));
}

std::string CL_DomElement::get_attribute(const std::string& name, const std::string& fallback) const
{
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? fallback : found->second;
}

int CL_DomElement::get_attribute_int(const std::string& name, int fallback) const
{
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return fallback;
    const std::string& text = found->second;
    const char* begin = text.data();
    while (begin < text.data() + text.size() && *begin == ' ') ++begin;
    if (begin < text.data() + text.size() && *begin == '+') ++begin;
    int value = fallback;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    // A value out of int's range, or text that is not a number, gives the fallback.
    return result.ec == std::errc() ? value : fallback;
}

bool CL_DomElement::get_attribute_ints(const std::string& name, std::span<int> values) const
{
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return false;
    const std::string& text = found->second;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    // Values are gathered here first, so a failure partway through leaves the caller's span
    // untouched.
    std::vector<int> read;
    while (read.size() < values.size()) {
        while (at < end && (*at == ',' || std::isspace(static_cast<unsigned char>(*at)))) ++at;
        if (at < end && *at == '+') ++at;
        int value = 0;
        const auto result = std::from_chars(at, end, value);
        // Too few numbers also ends here, since from_chars fails at the end of the text.
        if (result.ec != std::errc() || value < -kCoordinateLimit || value > kCoordinateLimit) return false;
        read.push_back(value);
        at = result.ptr;
    }
    std::copy(read.begin(), read.end(), values.begin());
    return true;
}

bool CL_DomElement::get_attribute_bool(const std::string& name, bool fallback) const
{
    const auto found = attributes_.find(name);
    if (found == attributes_.end()) return fallback;
    std::string value = found->second;
    // Comparison is case-insensitive: "TRUE" and "Yes" are true, while any other text, such as
    // "on", is false.
    std::transform(value.begin(), value.end(), value.begin(), ::tolower);
    return value == "true" || value == "yes" || value == "1";
}

const CL_DomElement* CL_DomElement::first_child(const std::string& tag) const
{
    for (const CL_DomElement& child : children_) {
        // A linear search in document order, so among several children with the tag the first one
        // wins.
        if (child.get_tag_name() == tag) return &child;
    }
    return nullptr;
}
