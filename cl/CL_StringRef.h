#pragma once

#include <string>
#include <utility>

// A text as the scripts see it: UTF-8, read through c_str().
class CL_StringRef {
public:
    CL_StringRef() = default;
    CL_StringRef(std::string text) : text_(std::move(text)) {}
    CL_StringRef(const char* text) : text_(text ? text : "") {}

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool operator==(const CL_StringRef&) const = default;

private:
    std::string text_;
};
