#pragma once

#include "platform/XmlFile.h"

#include <cstddef>
#include <filesystem>
#include <string>

class TiXmlDocument;

// An XML file read through platform::XmlFile and parsed by TinyXML, both in one encoding:
// the depth counted before the parse is then the depth the parse reaches.
class XmlDocumentFile {
public:
    using Encoding = platform::XmlFile::Encoding;

    // False, with `error` naming the file and the reason, when the file is refused;
    // otherwise the file is parsed into `document`, whose own error says whether it parsed.
    static bool Load(const std::filesystem::path& path, Encoding encoding, TiXmlDocument& document,
                     std::string& error, std::size_t sizeLimit = platform::XmlFile::SizeLimit);
    // Why a parsed document gives its reader nothing, for the reader to report after the
    // file's name: the parser's error, or that no element was found (a file cut inside its
    // declaration parses without an error). Empty when the document has a root element.
    static std::string Failure(const TiXmlDocument& document);
    // Bytes that passed the depth count in `encoding`, parsed into `document` in it.
    static void Parse(std::string bytes, Encoding encoding, TiXmlDocument& document);
};
