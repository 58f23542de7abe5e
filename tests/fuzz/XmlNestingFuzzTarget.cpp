// The XML depth count against the parser it guards, on any bytes and in each encoding the
// readers use: the count equals the depth of the elements the parser built (whole or, where
// it gave up, the part it had built), up to just past the limit. Only a repeated attribute
// name, which the count walks past where the parser stops, may leave the count higher.

#include "core/XmlDocumentFile.h"
#include "platform/XmlFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::XmlFile;

// The deepest element of the document, walked without recursion: the parser's own tree may
// be deeper than the stack allows to recurse again.
int ElementDepth(const TiXmlDocument& document)
{
    int deepest = 0;
    int depth = 0; // elements from the document down to `node`'s parent
    const TiXmlNode* node = document.FirstChild();
    while (node != nullptr) {
        if (node->ToElement() != nullptr)
            deepest = std::max(deepest, depth + 1);
        if (node->FirstChild() != nullptr) {
            ++depth;
            node = node->FirstChild();
            continue;
        }
        while (node != nullptr && node->NextSibling() == nullptr) {
            node = node->Parent();
            --depth;
            if (node == &document)
                node = nullptr;
        }
        if (node != nullptr)
            node = node->NextSibling();
    }
    return deepest;
}

const char* Name(XmlFile::Encoding encoding)
{
    switch (encoding) {
    case XmlFile::Encoding::Detect:
        return "detected";
    case XmlFile::Encoding::Utf8:
        return "UTF-8";
    case XmlFile::Encoding::Legacy:
        break;
    }
    return "legacy";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const XmlFile::Encoding encoding : {XmlFile::Encoding::Detect, XmlFile::Encoding::Utf8, XmlFile::Encoding::Legacy}) {
        TiXmlDocument document;
        XmlDocumentFile::Parse(bytes, encoding, document);
        const int parsed = std::min(ElementDepth(document), XmlFile::DepthLimit + 1);
        const int counted = XmlFile::NestingDepth(bytes, encoding);
        const bool repeatedAttribute = document.ErrorId() == TiXmlBase::TIXML_ERROR_PARSING_ELEMENT;
        if (counted != parsed && !(repeatedAttribute && counted > parsed)) {
            std::fprintf(stderr, "%s: counted %d levels, the parser built %d (error %d)\n", Name(encoding), counted,
                         parsed, document.ErrorId());
            std::abort();
        }
    }
    return 0;
}
