#include "core/XmlDocumentFile.h"

#include <tinyxml.h>

namespace {

TiXmlEncoding ParserEncoding(XmlDocumentFile::Encoding encoding)
{
    switch (encoding) {
    case XmlDocumentFile::Encoding::Utf8:
        return TIXML_ENCODING_UTF8;
    case XmlDocumentFile::Encoding::Legacy:
        return TIXML_ENCODING_LEGACY;
    case XmlDocumentFile::Encoding::Detect:
        break;
    }
    return TIXML_ENCODING_UNKNOWN;
}

// In UTF-8 the parser takes a lead byte's whole sequence without looking for the end of
// the text, so a file that ends inside one would have it read up to three bytes past the
// end: those bytes are NULs, where it stops.
constexpr std::size_t ParserOverreach = 3;

} // namespace

void XmlDocumentFile::Parse(std::string bytes, Encoding encoding, TiXmlDocument& document)
{
    bytes.append(ParserOverreach, '\0');
    document.Parse(bytes.c_str(), nullptr, ParserEncoding(encoding));
}

bool XmlDocumentFile::Load(const std::filesystem::path& path, Encoding encoding, TiXmlDocument& document,
                           std::string& error, std::size_t sizeLimit)
{
    std::optional<std::string> bytes = platform::XmlFile::Read(path, encoding, error, sizeLimit);
    if (!bytes)
        return false;
    Parse(std::move(*bytes), encoding, document);
    return true;
}

std::string XmlDocumentFile::Failure(const TiXmlDocument& document)
{
    if (document.Error())
        return document.ErrorDesc();
    return document.RootElement() == nullptr ? "it holds no element" : "";
}
