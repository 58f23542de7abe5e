/*
 * Checks a staged game folder against the table's file lists. SetUp points CL_System at the staged
 * tree's game folder so that resolve_file finds the staged copies. The tests require each listed
 * file to be a regular file and each listed sprite name to have type "sprite" in the table
 * resource file. They also require each of the three layout files to hold every element that
 * LayoutElements lists as a child of its root, using the review list only for the review file.
 */
#include "view/TableFiles.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "tests/support/StagedTree.h"
#include "view/TableLayoutFile.h"

namespace {

class StagedTableFiles : public testing::Test {
protected:
    // The folder is set before any test body calls resolve_file, so every lookup goes to the
    // staged tree.
    void SetUp() override { CL_System::set_game_folder(tree.GameFolder()); }

    static bool Exists(const std::string& name)
    {
        // is_regular_file is false for a missing path and for a directory, so both fail the check.
        return std::filesystem::is_regular_file(CL_System::resolve_file(name));
    }

    testing_support::StagedTree tree;
};

TEST_F(StagedTableFiles, EveryFileTheTableLoadsIsThere)
{
    for (const std::string& name : table_files::AllFiles())
        EXPECT_TRUE(Exists(name)) << name;
}

TEST_F(StagedTableFiles, EverySpriteTheTableNamesIsInItsResourceFile)
{
    CL_ResourceManager resources(CL_System::resolve_file(table_files::TableResources).string());
    for (const std::string& sprite : table_files::AllSprites())
        EXPECT_EQ(resources.get_resource_type(sprite), "sprite") << sprite;
}

// Every element the layout reads is in each of the three files: a missing one would put its
// widget in the table's top-left corner without a word.
TEST_F(StagedTableFiles, EveryLayoutFileHoldsEveryElementTheLayoutReads)
{
    for (const char* file : {table_files::LayoutNormal, table_files::LayoutBig, table_files::LayoutReview}) {
        TableLayoutFile layout;
        ASSERT_TRUE(layout.Load(CL_System::resolve_file(file).string())) << file;
        const bool review = std::string(file) == table_files::LayoutReview;
        for (const std::string& name : table_files::LayoutElements(review))
            EXPECT_NE(layout.Root()->FirstChildElement(name.c_str()), nullptr) << file << ": " << name;
    }
}

} // namespace
