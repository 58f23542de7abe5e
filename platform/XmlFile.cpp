#include "platform/XmlFile.h"

#include "platform/BoundedFile.h"

#include <algorithm>

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where `end` is found from `at` on, just past it; the end of the text when it is not.
std::size_t After(std::string_view text, std::size_t at, std::string_view end)
{
    const std::size_t found = text.find(end, at);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// Past the '>' that closes the tag whose name starts at `at`: quoted attribute values
// (a quote right after '=') may hold '>'. Sets `empty` for a tag closed by "/>".
std::size_t PastTag(std::string_view text, std::size_t at, bool& empty)
{
    bool afterEquals = false;
    for (std::size_t index = at; index < text.size(); ++index) {
        const char c = text[index];
        if (c == '>') {
            empty = index > at && text[index - 1] == '/';
            return index + 1;
        }
        if (afterEquals && (c == '"' || c == '\'')) {
            index = After(text, index + 1, std::string_view(&c, 1)) - 1;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!IsBlank(c))
            afterEquals = false;
    }
    empty = false;
    return text.size();
}

} // namespace

int XmlFile::NestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos && at < text.size() && deepest <= DepthLimit) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = After(text, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = After(text, at + 9, "]]>");
        } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
            at = After(text, at + 2, ">");
        } else if (rest.starts_with("</")) {
            depth = depth > 0 ? depth - 1 : 0;
            at = After(text, at + 2, ">");
        } else {
            // Anything else after '<' counts as an element, even where the parser would
            // take it for something else: the count may be too high, never too low.
            bool empty = false;
            at = PastTag(text, at + 1, empty);
            if (!empty && ++depth > deepest)
                deepest = depth;
        }
        at = text.find('<', at);
    }
    return deepest;
}

std::optional<std::string> XmlFile::Read(const std::filesystem::path& path, std::string& error,
                                         std::size_t sizeLimit)
{
    std::string refusal;
    std::optional<std::string> bytes = BoundedFile::Read(path, std::min(sizeLimit, SizeLimit), refusal);
    if (!bytes) {
        error = "XML error in " + path.string() + ": the file " + refusal;
        return std::nullopt;
    }
    if (NestingDepth(*bytes) > DepthLimit) {
        error = "XML error in " + path.string() + ": elements are nested deeper than " + std::to_string(DepthLimit)
            + " levels";
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
