/*
 * Reads an XML file through BoundedFile under the smaller of the caller's limit and SizeLimit. It
 * then refuses the file when XmlParserWalk finds elements nested past DepthLimit. Either refusal
 * fills `error` and returns nothing.
 */
#include "platform/XmlFile.h"

#include "platform/BoundedFile.h"
#include "platform/XmlParserWalk.h"

#include <algorithm>

namespace platform {

int XmlFile::NestingDepth(std::string_view bytes, Encoding encoding)
{
    return XmlParserWalk(bytes, encoding, DepthLimit).Deepest();
}

std::optional<std::string> XmlFile::Read(const std::filesystem::path& path, Encoding encoding, std::string& error,
                                         std::size_t sizeLimit)
{
    std::string refusal;
    std::optional<std::string> bytes = BoundedFile::Read(path, std::min(sizeLimit, SizeLimit), refusal);
    if (!bytes) {
        error = "XML error in " + path.string() + ": the file " + refusal;
        return std::nullopt;
    }
    // The walk returns DepthLimit + 1 as soon as it passes the limit, so exactly DepthLimit levels
    // still pass.
    if (NestingDepth(*bytes, encoding) > DepthLimit) {
        error = "XML error in " + path.string() + ": elements are nested deeper than " + std::to_string(DepthLimit)
            + " levels";
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
