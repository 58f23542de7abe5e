#pragma once

#include <string>

class TiXmlDocument;

// Texts of the XML files the program reads, in UTF-8 whatever the file's encoding: a file
// declared as GB2312/GBK, and any text that is not UTF-8, is read as GBK.
class XmlText {
public:
    explicit XmlText(const TiXmlDocument& document);

    // Empty for null.
    std::string operator()(const char* text) const;

private:
    bool gbk_;
};
