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
    struct Case {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"", 0},
        {"<?xml version=\"1.0\"?><gui/>", 0},
        {"<gui><a/><b></b></gui>", 2},
        {"<gui><a><b/></a><c><d><e/></d></c></gui>", 3},
        {"<gui a=\"x>y\" b='/>'><c></c></gui>", 2},
        {"<gui><!-- <a><b><c> --><![CDATA[<a><b>]]><!DOCTYPE x><?p <a> ?></gui>", 1},
        // Too many end tags do not make room for more openings.
        {"<a></a></a></a><b><c></c></b>", 2},
        // A tag without its end counts as open; so does anything after '<' that is no
        // comment, declaration or end tag.
        {"<a><b><c", 3},
        {"<a>< <1>", 2},
        {Nested(256), 256},
    };
    for (const Case& each : cases)
        EXPECT_EQ(XmlFile::NestingDepth(each.text), each.depth) << each.text.substr(0, 80);
    // The count stops just past the limit, however deep the text goes.
    EXPECT_EQ(XmlFile::NestingDepth(Nested(200000)), XmlFile::DepthLimit + 1);
}

TEST(XmlFileTest, ReadsAFileWithinTheLimitsAndRefusesOthersNamingThem)
{
    testing_support::TempFolder folder;
    const auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / name, std::ios::binary) << text;
        return folder.Path() / name;
    };
    std::string error;
    const auto deepest = XmlFile::Read(file("deepest.xml", Nested(256)), error);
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
        EXPECT_FALSE(XmlFile::Read(each.path, error).has_value()) << each.path;
        EXPECT_EQ(error, each.reason);
    }
}

} // namespace
