/*
 * Gives a document's texts as UTF-8. The constructor decides once, from the declaration, whether
 * the file is GBK. Each call then converts text that is GBK or not UTF-8.
 */
#include "core/XmlText.h"

#include "platform/GbkCodec.h"

#include <algorithm>
#include <cctype>
#include <tinyxml.h>

namespace {

bool DeclaresGbk(const TiXmlDocument& document)
{
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (const TiXmlDeclaration* declaration = node->ToDeclaration()) {
            std::string encoding = declaration->Encoding();
            std::transform(encoding.begin(), encoding.end(), encoding.begin(), ::tolower);
            // Only the first declaration counts. For example, "GBK" lowers to "gbk" and matches.
            return encoding.rfind("gb", 0) == 0;
        }
    }
    return false;
}

} // namespace

XmlText::XmlText(const TiXmlDocument& document) : gbk_(DeclaresGbk(document))
{
}

std::string XmlText::operator()(const char* text) const
{
    if (!text)
        return {};
    if (gbk_ || !platform::GbkCodec::IsUtf8(text))
        return platform::GbkCodec::ToUtf8(text);
    return text;
}
