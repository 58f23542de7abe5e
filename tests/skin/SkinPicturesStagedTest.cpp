/*
 * Checks the staged skin pictures: for each picture attribute of the loaded skin, every file it
 * lists must open as an image under the staged common folder. The image's width must also divide
 * evenly into the number of cells that file declares.
 */
#include "skin/SkinAttributes.h"
#include "tests/skin/SkinTestSupport.h"

#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Every picture the skin names is in the staged platform folder, split into whole cells.
TEST(SkinPicturesStagedTest, EveryNamedSkinPictureExistsWithItsCells)
{
    SkinAttributes& skin = SkinAttributes::Instance();
    for (CSkinPictureAttribute* attribute :
         std::initializer_list<CSkinPictureAttribute*>{&skin.Button(), &skin.ComboBox(), &skin.Window(), &skin.Edit(),
                                                       &skin.Keyboard(), &skin.List(), &skin.Menu()}) {
        for (const SkinPictureFile& file : attribute->Files()) {
            std::string sub = attribute->SubFolder();
            // Drops the last character of SubFolder before it is joined as one path component.
            sub.pop_back();
            const auto path = skin_testing::StagedPlatformFolder() / "Res" / "Common" / sub / file.name;
            const QSize size = QImageReader(QString::fromStdString(path.string())).size();
            EXPECT_TRUE(size.isValid()) << path;
            // A 96-pixel-wide picture of 4 cells passes with 24 pixels each; with 5 cells it
            // leaves a remainder of 1 and fails.
            EXPECT_EQ(size.width() % file.cells, 0) << path << " in " << file.cells << " cells";
        }
    }
}

} // namespace
