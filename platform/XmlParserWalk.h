#pragma once

#include "platform/XmlFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Walks XML bytes step for step as TinyXML 2.6 parses them (Debian's libtinyxml, white
// space condensed as by default), without recursion, and counts how deep the elements it
// opens nest. Every decision the parser makes is made here by the same rule and the same C
// library calls (isspace, isalpha, isalnum and tolower in the current locale), so the count
// cannot be fooled by text the parser reads differently from a plain reading: a vertical tab
// before a quoted value, a declaration inside an element, an entity or a UTF-8 sequence that
// jumps over a quote or a NUL byte. Where the parser gives up, the walk stops too. The one
// error it does not look for is a repeated attribute name: it walks on past it, so its count
// is then higher than the parser's, never lower.
class XmlParserWalk {
public:
    XmlParserWalk(std::string_view text, XmlFile::Encoding encoding, int limit);

    // The deepest nesting; `limit` + 1 as soon as the walk passes `limit`.
    int Deepest();

private:
    // The parser's null pointer: it stopped.
    static constexpr std::size_t Stopped = std::string_view::npos;

    enum class Node { None, Declaration, Comment, CData, Unknown, Element };

    // The first bytes of a value, as far as the parser's encoding detection looks at them.
    struct ValueStart {
        char bytes[5] = {};
        std::size_t length = 0;
        bool ended = false;
        void Add(char byte);
    };

    enum ByteClass : std::uint8_t { WhiteSpace = 1, Letter = 2, LetterOrDigit = 4 };

    // The bytes as the parser sees them: as if followed by NULs without end.
    char At(std::size_t at) const { return at < text_.size() ? text_[at] : '\0'; }
    bool Is(char c, ByteClass byteClass) const { return (classes_[static_cast<unsigned char>(c)] & byteClass) != 0; }
    bool IsWhiteSpace(char c) const { return Is(c, WhiteSpace); }
    bool IsLetter(char c) const { return Is(c, Letter); }
    bool IsLetterOrDigit(char c) const { return Is(c, LetterOrDigit); }
    bool Utf8() const { return encoding_ == XmlFile::Encoding::Utf8; }
    bool StartsWith(std::size_t at, std::string_view tag) const;
    bool StartsWithIgnoringCase(std::size_t at, std::string_view tag) const;
    std::size_t SkipWhiteSpace(std::size_t at) const;
    std::size_t ReadName(std::size_t at) const;
    std::size_t FindSemicolon(std::size_t at) const;
    std::size_t ReadEntity(std::size_t at, ValueStart* value) const;
    std::size_t ReadChar(std::size_t at, ValueStart* value) const;
    std::size_t SkipPlainBytes(std::size_t at, char end) const;
    std::size_t ReadText(std::size_t at, std::string_view end, bool trimWhiteSpace, ValueStart* value) const;
    std::size_t ReadAttribute(std::size_t at, ValueStart* value) const;

    Node Identify(std::size_t at) const;
    std::size_t ReadNode(std::size_t at, Node node);
    std::size_t ReadDeclaration(std::size_t at);
    std::size_t ReadComment(std::size_t at) const;
    std::size_t ReadCData(std::size_t at) const;
    std::size_t ReadUnknown(std::size_t at) const;
    std::size_t ReadTextNode(std::size_t at) const;
    std::size_t OpenElement(std::size_t at);
    std::size_t CloseElement(std::size_t at);
    void TakeDeclaredEncoding();

    std::string_view text_;
    std::array<std::uint8_t, 256> classes_{};
    XmlFile::Encoding encoding_;
    int limit_;
    int deepest_ = 0;
    std::vector<std::string_view> open_; // names of the elements whose content is being read
    ValueStart declaredEncoding_;
};

} // namespace platform
