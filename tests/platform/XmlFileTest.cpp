#include "platform/XmlFile.h"

#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using platform::XmlFile;
using testing::HasSubstr;

std::string Nested(int levels)
{
    std::string text;
    for (int level = 0; level < levels; ++level)
        text += "<a>";
    for (int level = 0; level < levels; ++level)
        text += "</a>";
    return text;
}

TEST(XmlFileTest, CountsTheNestingOfElementsAsTheParserOpensThem)
{
    using namespace std::string_literals;
    using Encoding = XmlFile::Encoding;
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><gui/>", 1},
        {"<gui><a/><b></b></gui>", 2},
        {"<gui><a><b/></a><c><d><e/></d></c></gui>", 4},
        {"<gui a=\"x>y\" b='/>'><c></c></gui>", 2},
        {"<gui><!-- <a><b><c> --><![CDATA[<a><b>]]><!DOCTYPE x><?p <a> ?></gui>", 1},
        // A vertical tab or a form feed is white space to the parser: the quoted value
        // after it may hold "/>" and ">".
        {"<gui a=\v\"/>\"><b></b></gui>", 2},
        {"<gui a=\f'>'><b></b></gui>", 2},
        // A declaration inside an element reads its quoted values, "</a>" and all.
        {"<gui><a><?xml version='</a></a>'?><b></b></a></gui>", 3},
        {"<gui><a><?XML encoding=\"<a>\"?><b/></a></gui>", 3},
        // A character reference runs to the next ';' when the digits before it are of its
        // base, over anything between: here over "<b>" and over a closing quote.
        {"<a>&#<b>#;<c/></a>", 2},
        {"<a b=\"&#x\"/><c>x;\"><d/></a>", 2},
        // What follows '<' but is no element name is read to the first '>' as an unknown node.
        {"<a>< b><c/></a>", 2},
        {"<a><!DOCTYPE x \"<b>\"><c/></a>", 2},
        // Surplus end tags at the top are unknown nodes too.
        {"<a></a></a></a><b><c></c></b>", 2},
        // The count stops where the parser gives up: an element left open at the end
        // still counts, and so does the one whose end tag does not match, but nothing after.
        {"<a><b><c", 3},
        {"<a>< <1>", 1},
        {"<a><b></a><c><d><e/></d></c>", 2},
        {"<a>\0<b><c/></b></a>"s, 1},
        // The document ends at the first text outside the elements.
        {"<a/>text<b><c><d/></c></b>", 1},
        // A repeated attribute name, where the parser gives up, is walked past.
        {"<a b='1' b='2'><c><d/></c></a>", 3},
        {Nested(256), 256},
    };
    for (const Case& each : cases) {
        for (const Encoding encoding : {Encoding::Detect, Encoding::Utf8, Encoding::Legacy})
            EXPECT_EQ(XmlFile::NestingDepth(each.text, encoding), each.depth) << each.text.substr(0, 80);
    }
    // The count stops just past the limit, however deep the text goes.
    EXPECT_EQ(XmlFile::NestingDepth(Nested(200000), Encoding::Legacy), XmlFile::DepthLimit + 1);
}

TEST(XmlFileTest, CountsInTheEncodingTheParserIsGiven)
{
    using namespace std::string_literals;
    using Encoding = XmlFile::Encoding;
    struct Case {
        std::string text;
        Encoding encoding;
        int depth;
    };
    // In UTF-8 a lead byte takes its whole sequence: C3 swallows the quote after it, and
    // also a NUL, where the legacy reading ends.
    const std::string swallowedQuote = "<a b=\"\xc3\"><c></c>\">x</a>";
    const std::string swallowedNul = "<a b=\"\xc3\0\"><c></c>\"></a>"s;
    // In UTF-8 a byte order mark is white space, so the value after it is quoted.
    const std::string markBeforeQuote = "<a b=\xef\xbb\xbf\"/>\"><c/></a>";
    const Case cases[] = {
        {swallowedQuote, Encoding::Legacy, 2},
        {swallowedQuote, Encoding::Utf8, 1},
        {swallowedNul, Encoding::Legacy, 1},
        {swallowedNul, Encoding::Utf8, 2},
        {markBeforeQuote, Encoding::Legacy, 1},
        {markBeforeQuote, Encoding::Utf8, 2},
        // Detection: UTF-8 after a byte order mark, after a declaration without an encoding
        // or naming UTF-8 in any case; legacy after one naming anything else, or none.
        {swallowedQuote, Encoding::Detect, 2},
        {"\xef\xbb\xbf" + swallowedQuote, Encoding::Detect, 1},
        {"<?xml version=\"1.0\"?>" + swallowedQuote, Encoding::Detect, 1},
        {"<?xml version=\"1.0\" encoding='utf-8'?>" + swallowedQuote, Encoding::Detect, 1},
        {"<?xml version=\"1.0\" encoding='&#85;TF8'?>" + swallowedQuote, Encoding::Detect, 1},
        {"<?xml version=\"1.0\" encoding=\"GBK\"?>" + swallowedQuote, Encoding::Detect, 2},
        // Only the declaration before the first element decides; later ones are read as nodes.
        {"<?xml encoding=\"GBK\"?><?xml?>" + swallowedQuote, Encoding::Detect, 2},
    };
    for (const Case& each : cases)
        EXPECT_EQ(XmlFile::NestingDepth(each.text, each.encoding), each.depth)
            << each.text << " in encoding " << static_cast<int>(each.encoding);
}

TEST(XmlFileTest, ReadsAFileWithinTheLimitsAndRefusesOthersNamingThem)
{
    testing_support::TempFolder folder;
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return folder.Path() / name;
    };
    std::string error;
    const auto deepest = XmlFile::Read(file("deepest.xml", Nested(256)), XmlFile::Encoding::Legacy, error);
    ASSERT_TRUE(deepest.has_value()) << error;
    EXPECT_EQ(*deepest, Nested(256));

    ASSERT_EQ(mkfifo((folder.Path() / "pipe.xml").c_str(), 0644), 0);
    struct Refusal {
        std::filesystem::path path;
        std::string reason;
    };
    const Refusal refusals[] = {
        {file("deep.xml", Nested(257)), "XML error in " + (folder.Path() / "deep.xml").string()
                                            + ": elements are nested deeper than 256 levels"},
        {file("huge.xml", "<a>" + std::string(XmlFile::SizeLimit, ' ') + "</a>"),
         "XML error in " + (folder.Path() / "huge.xml").string() + ": the file is larger than 4194304 bytes"},
        {folder.Path() / "pipe.xml", "XML error in " + (folder.Path() / "pipe.xml").string()
                                         + ": the file is not a regular file"},
        {folder.Path(), "XML error in " + folder.Path().string() + ": the file is not a regular file"},
        {folder.Path() / "missing.xml", "XML error in " + (folder.Path() / "missing.xml").string()
                                            + ": the file cannot be opened: No such file or directory"},
    };
    for (const Refusal& each : refusals) {
        error.clear();
        EXPECT_FALSE(XmlFile::Read(each.path, XmlFile::Encoding::Legacy, error).has_value()) << each.path;
        EXPECT_EQ(error, each.reason);
    }
}

} // namespace
