#include "platform/XmlParserWalk.h"

#include <algorithm>
#include <array>
#include <cctype>

// Each step below names the parser's function it follows (tinyxmlparser.cpp), so that the
// two can be read side by side. Positions stand for the parser's pointers; `Stopped` for
// its null pointer.

namespace platform {
namespace {

// TiXmlBase::ToLower: the byte as a signed char, as the parser passes it.
int ToLower(char c)
{
    return std::tolower(c);
}

// TiXmlBase::utf8ByteTable: how far a character reaches from its lead byte.
std::size_t Utf8Length(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xc2 && byte <= 0xdf)
        return 2;
    if (byte >= 0xe0 && byte <= 0xef)
        return 3;
    if (byte >= 0xf0 && byte <= 0xf4)
        return 4;
    return 1;
}

struct NamedEntity {
    std::string_view text;
    char value;
};

constexpr std::array<NamedEntity, 5> NamedEntities{{
    {"&amp;", '&'},
    {"&lt;", '<'},
    {"&gt;", '>'},
    {"&quot;", '"'},
    {"&apos;", '\''},
}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int DecimalDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

} // namespace

void XmlParserWalk::ValueStart::Add(char byte)
{
    // The parser looks at the value as a C string: a NUL ends it.
    if (ended || length == sizeof bytes)
        return;
    if (byte == '\0')
        ended = true;
    else
        bytes[length++] = byte;
}

// The locale's classes of every byte, taken once: TiXmlBase::IsWhiteSpace (isspace, and the
// two line ends whatever the locale says), IsAlpha and IsAlphaNum (every byte from 127 on
// counts as a letter).
XmlParserWalk::XmlParserWalk(std::string_view text, XmlFile::Encoding encoding, int limit)
    : text_(text), encoding_(encoding), limit_(limit)
{
    for (int byte = 0; byte < 256; ++byte) {
        std::uint8_t classes = 0;
        if (std::isspace(byte) || byte == '\n' || byte == '\r')
            classes |= WhiteSpace;
        if (byte >= 127 || std::isalpha(byte))
            classes |= Letter;
        if (byte >= 127 || std::isalnum(byte))
            classes |= LetterOrDigit;
        classes_[static_cast<std::size_t>(byte)] = classes;
    }
}

// TiXmlBase::StringEqual, case-sensitive: `tag` begins at `at`.
bool XmlParserWalk::StartsWith(std::size_t at, std::string_view tag) const
{
    for (std::size_t index = 0; index < tag.size(); ++index) {
        if (At(at + index) != tag[index])
            return false;
    }
    return true;
}

bool XmlParserWalk::StartsWithIgnoringCase(std::size_t at, std::string_view tag) const
{
    for (std::size_t index = 0; index < tag.size(); ++index) {
        const char c = At(at + index);
        if (c == '\0' || (c != tag[index] && ToLower(c) != ToLower(tag[index])))
            return false;
    }
    return true;
}

// TiXmlBase::SkipWhiteSpace: stopped when called on the end; in UTF-8 the byte order mark
// and the two non-characters EF BF BE and EF BF BF count as white space.
std::size_t XmlParserWalk::SkipWhiteSpace(std::size_t at) const
{
    if (at == Stopped || At(at) == '\0')
        return Stopped;
    for (;;) {
        const char c = At(at);
        if (c == '\xef' && Utf8()
            && (StartsWith(at, "\xef\xbb\xbf") || StartsWith(at, "\xef\xbf\xbe") || StartsWith(at, "\xef\xbf\xbf")))
            at += 3;
        else if (IsWhiteSpace(c))
            ++at;
        else
            return at;
    }
}

// TiXmlBase::ReadName: a letter or '_', then letters, digits and "_-.:".
std::size_t XmlParserWalk::ReadName(std::size_t at) const
{
    if (at == Stopped || At(at) == '\0' || !(IsLetter(At(at)) || At(at) == '_'))
        return Stopped;
    while (At(at) != '\0' && (IsLetterOrDigit(At(at)) || At(at) == '_' || At(at) == '-' || At(at) == '.' || At(at) == ':'))
        ++at;
    return at;
}

// strchr(at, ';') on the parser's C string.
std::size_t XmlParserWalk::FindSemicolon(std::size_t at) const
{
    for (; At(at) != '\0'; ++at) {
        if (At(at) == ';')
            return at;
    }
    return Stopped;
}

// TiXmlBase::GetEntity at an '&'. A character reference reaches to the next ';' when the
// digits just before it (back to the last 'x' or '#') are digits of its base, whatever lies
// between; an '&' that starts nothing known is dropped from the value.
std::size_t XmlParserWalk::ReadEntity(std::size_t at, ValueStart* value) const
{
    if (At(at + 1) == '#' && At(at + 2) != '\0') {
        const bool hexadecimal = At(at + 2) == 'x';
        if (hexadecimal && At(at + 3) == '\0')
            return Stopped;
        const std::size_t semicolon = FindSemicolon(hexadecimal ? at + 3 : at + 2);
        if (semicolon == Stopped)
            return Stopped;
        // The parser adds up in unsigned arithmetic and keeps the low byte.
        unsigned code = 0;
        unsigned weight = 1;
        for (std::size_t digitAt = semicolon - 1; At(digitAt) != (hexadecimal ? 'x' : '#'); --digitAt) {
            const int digit = hexadecimal ? HexDigit(At(digitAt)) : DecimalDigit(At(digitAt));
            if (digit < 0)
                return Stopped;
            code += weight * static_cast<unsigned>(digit);
            weight *= hexadecimal ? 16 : 10;
        }
        if (value)
            value->Add(static_cast<char>(code));
        return semicolon + 1;
    }
    for (const NamedEntity& entity : NamedEntities) {
        if (StartsWith(at, entity.text)) {
            if (value)
                value->Add(entity.value);
            return at + entity.text.size();
        }
    }
    return at + 1;
}

// TiXmlBase::GetChar: in UTF-8 a lead byte takes its whole sequence, even over a NUL.
std::size_t XmlParserWalk::ReadChar(std::size_t at, ValueStart* value) const
{
    const std::size_t length = Utf8() ? Utf8Length(At(at)) : 1;
    if (length > 1)
        return at + length;
    if (At(at) == '&')
        return ReadEntity(at, value);
    if (value)
        value->Add(At(at));
    return at + 1;
}

// Past the bytes that take one step in any reading of text and end nothing: neither a
// NUL, nor the first byte of `end`, nor an entity's '&', nor a UTF-8 lead byte.
std::size_t XmlParserWalk::SkipPlainBytes(std::size_t at, char end) const
{
    if (at == Stopped)
        return Stopped;
    while (at < text_.size()) {
        const char c = text_[at];
        if (c == '\0' || c == end || c == '&' || (Utf8() && Utf8Length(c) > 1))
            break;
        ++at;
    }
    return at;
}

// TiXmlBase::ReadText: up to and past `end`; stopped when the text ends first or right
// after `end`.
std::size_t XmlParserWalk::ReadText(std::size_t at, std::string_view end, bool trimWhiteSpace,
                                    ValueStart* value) const
{
    if (trimWhiteSpace)
        at = SkipWhiteSpace(at);
    while (at != Stopped && At(at) != '\0' && !StartsWith(at, end)) {
        if (trimWhiteSpace && IsWhiteSpace(At(at)))
            ++at;
        else
            at = ReadChar(at, value);
        // Plain bytes, one step each, in a tight loop: the text between tags is most of a file.
        if (value == nullptr)
            at = SkipPlainBytes(at, end.front());
    }
    if (at != Stopped && At(at) != '\0')
        at += end.size();
    return at != Stopped && At(at) != '\0' ? at : Stopped;
}

// TiXmlAttribute::Parse: a name, '=', and a value in quotes or up to white space, '/' or '>'.
std::size_t XmlParserWalk::ReadAttribute(std::size_t at, ValueStart* value) const
{
    at = SkipWhiteSpace(at);
    if (at == Stopped)
        return Stopped;
    at = ReadName(at);
    if (at == Stopped || At(at) == '\0')
        return Stopped;
    at = SkipWhiteSpace(at);
    if (at == Stopped || At(at) != '=')
        return Stopped;
    at = SkipWhiteSpace(at + 1);
    if (at == Stopped || At(at) == '\0')
        return Stopped;
    if (At(at) == '\'' || At(at) == '"')
        return ReadText(at + 1, At(at) == '"' ? std::string_view("\"") : std::string_view("'"), false, value);
    for (; At(at) != '\0' && !IsWhiteSpace(At(at)) && At(at) != '/' && At(at) != '>'; ++at) {
        if (At(at) == '\'' || At(at) == '"')
            return Stopped;
        if (value)
            value->Add(At(at));
    }
    return at;
}

// TiXmlNode::Identify, at a '<'.
XmlParserWalk::Node XmlParserWalk::Identify(std::size_t at) const
{
    if (At(at) != '<')
        return Node::None;
    if (StartsWithIgnoringCase(at, "<?xml"))
        return Node::Declaration;
    if (StartsWith(at, "<!--"))
        return Node::Comment;
    if (StartsWith(at, "<![CDATA["))
        return Node::CData;
    if (StartsWith(at, "<!"))
        return Node::Unknown;
    if (IsLetter(At(at + 1)) || At(at + 1) == '_')
        return Node::Element;
    return Node::Unknown;
}

std::size_t XmlParserWalk::ReadNode(std::size_t at, Node node)
{
    switch (node) {
    case Node::Declaration:
        return ReadDeclaration(at);
    case Node::Comment:
        return ReadComment(at);
    case Node::CData:
        return ReadCData(at);
    case Node::Element:
        return OpenElement(at);
    case Node::Unknown:
    case Node::None:
        break;
    }
    return ReadUnknown(at);
}

// TiXmlDeclaration::Parse: "version", "encoding" and "standalone" are read as attributes
// (quotes and all); anything else is passed over up to white space or '>'.
std::size_t XmlParserWalk::ReadDeclaration(std::size_t at)
{
    at += 5;
    declaredEncoding_ = {};
    while (at != Stopped && At(at) != '\0') {
        if (At(at) == '>')
            return at + 1;
        at = SkipWhiteSpace(at);
        if (at == Stopped || At(at) == '\0')
            break;
        if (StartsWithIgnoringCase(at, "version") || StartsWithIgnoringCase(at, "standalone")) {
            at = ReadAttribute(at, nullptr);
        } else if (StartsWithIgnoringCase(at, "encoding")) {
            declaredEncoding_ = {};
            at = ReadAttribute(at, &declaredEncoding_);
        } else {
            while (At(at) != '\0' && At(at) != '>' && !IsWhiteSpace(At(at)))
                ++at;
        }
    }
    return Stopped;
}

// TiXmlComment::Parse: up to and past "-->", or to the end.
std::size_t XmlParserWalk::ReadComment(std::size_t at) const
{
    at += 4;
    while (At(at) != '\0' && !StartsWith(at, "-->"))
        ++at;
    return At(at) != '\0' ? at + 3 : at;
}

// TiXmlText::Parse of a CDATA section: stopped unless "]]>" ends it and something follows.
std::size_t XmlParserWalk::ReadCData(std::size_t at) const
{
    at += 9;
    while (At(at) != '\0' && !StartsWith(at, "]]>"))
        ++at;
    return ReadText(at, "]]>", false, nullptr);
}

// TiXmlUnknown::Parse: up to and past the first '>', quotes or not, or to the end.
std::size_t XmlParserWalk::ReadUnknown(std::size_t at) const
{
    ++at;
    while (At(at) != '\0' && At(at) != '>')
        ++at;
    return At(at) == '>' ? at + 1 : at;
}

// TiXmlText::Parse of text between tags: up to the next '<', which is left for the next node.
std::size_t XmlParserWalk::ReadTextNode(std::size_t at) const
{
    at = ReadText(at, "<", true, nullptr);
    return at == Stopped ? Stopped : at - 1;
}

// TiXmlElement::Parse up to its content: the name and the attributes. An empty element
// ends here; any other goes on with its content, read by the walk's loop as
// TiXmlElement::ReadValue reads it.
std::size_t XmlParserWalk::OpenElement(std::size_t at)
{
    deepest_ = std::max(deepest_, static_cast<int>(open_.size()) + 1);
    if (deepest_ > limit_)
        return Stopped;
    const std::size_t nameAt = SkipWhiteSpace(at + 1);
    at = ReadName(nameAt);
    if (at == Stopped || At(at) == '\0')
        return Stopped;
    const std::string_view name = text_.substr(nameAt, at - nameAt);
    for (;;) {
        at = SkipWhiteSpace(at);
        if (at == Stopped || At(at) == '\0')
            return Stopped;
        if (At(at) == '/')
            return At(at + 1) == '>' ? at + 2 : Stopped;
        if (At(at) == '>') {
            open_.push_back(name);
            return at + 1;
        }
        at = ReadAttribute(at, nullptr);
        if (at == Stopped || At(at) == '\0')
            return Stopped;
    }
}

// The end of TiXmlElement::Parse, at a "</": the end tag must name the innermost open
// element (its name may be followed by more name characters only as an error).
std::size_t XmlParserWalk::CloseElement(std::size_t at)
{
    const std::string_view name = open_.back();
    if (!StartsWith(at + 2, name))
        return Stopped;
    at = SkipWhiteSpace(at + 2 + name.size());
    if (at == Stopped || At(at) != '>')
        return Stopped;
    open_.pop_back();
    return at + 1;
}

// TiXmlDocument::Parse: an encoding left to detection follows the first declaration: no
// encoding or one that begins with "UTF-8" or "UTF8" (any case) is UTF-8, any other legacy.
void XmlParserWalk::TakeDeclaredEncoding()
{
    const std::string_view name(declaredEncoding_.bytes, declaredEncoding_.length);
    const auto begins = [&](std::string_view prefix) {
        return name.size() >= prefix.size()
            && std::equal(prefix.begin(), prefix.end(), name.begin(),
                          [](char a, char b) { return ToLower(a) == ToLower(b); });
    };
    encoding_ = name.empty() || begins("UTF-8") || begins("UTF8") ? XmlFile::Encoding::Utf8
                                                                   : XmlFile::Encoding::Legacy;
}

// TiXmlDocument::Parse with TiXmlElement::ReadValue in one loop: the nodes of the document,
// or of the innermost open element, one after the other. The document ends at the first
// thing that is not a node; an element's content must end in its end tag.
int XmlParserWalk::Deepest()
{
    if (At(0) == '\0')
        return 0;
    if (encoding_ == XmlFile::Encoding::Detect && StartsWith(0, "\xef\xbb\xbf"))
        encoding_ = XmlFile::Encoding::Utf8;
    std::size_t at = SkipWhiteSpace(0);
    while (at != Stopped && At(at) != '\0') {
        if (open_.empty()) {
            const Node node = Identify(at);
            if (node == Node::None)
                break;
            at = ReadNode(at, node);
            if (node == Node::Declaration && encoding_ == XmlFile::Encoding::Detect)
                TakeDeclaredEncoding();
        } else if (At(at) != '<') {
            at = ReadTextNode(at);
        } else if (StartsWith(at, "</")) {
            at = CloseElement(at);
        } else {
            at = ReadNode(at, Identify(at));
        }
        at = SkipWhiteSpace(at);
    }
    return deepest_;
}

} // namespace platform
