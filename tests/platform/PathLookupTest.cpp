/*
 * Tests PathLookup::Resolve, which matches each segment of a path to an existing entry whatever
 * its letter case and whichever slash separates the segments, and returns the entries' real
 * spelling.
 */
#include "platform/PathLookup.h"

#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::PathLookup;
namespace fs = std::filesystem;

TEST(PathLookup, FindsEverySegmentWhateverItsCase)
{
    testing_support::TempFolder folder;
    fs::create_directories(folder.Path() / "ThemeRes" / "Images");
    std::ofstream(folder.Path() / "ThemeRes" / "Images" / "Back.PNG") << "x";

    const fs::path expected = folder.Path() / "ThemeRes" / "Images" / "Back.PNG";
    EXPECT_EQ(PathLookup::Resolve(folder.Path(), "themeres\\images\\back.png"), expected);
    EXPECT_EQ(PathLookup::Resolve(folder.Path(), "THEMERES/Images/BACK.png"), expected);
    EXPECT_EQ(PathLookup::Resolve((folder.Path() / "ThemeRes/Images/Back.PNG").string()), expected);
}

TEST(PathLookup, KeepsMissingSegmentsAsWrittenForFilesToBeCreated)
{
    testing_support::TempFolder folder;
    fs::create_directories(folder.Path() / "UserData");
    // From the first segment that does not exist onwards, segments stay as written: "userdata"
    // becomes the real "UserData", while "New" and "HSD_1.DATA" keep the caller's case.
    EXPECT_EQ(PathLookup::Resolve(folder.Path(), "userdata\\New\\HSD_1.DATA"),
              folder.Path() / "UserData" / "New" / "HSD_1.DATA");
}
