#include <QString>
#include <gtest/gtest.h>

#include <memory>

#include "cl/CL_GraphicContext.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_Sprite.h"
#include "tests/support/StagedTree.h"
#include "tools/gamefolder/AnimationStrips.h"

namespace {

class TableSprites : public testing::Test {
protected:
    static void SetUpTestSuite() { tree_ = std::make_unique<testing_support::StagedTree>(); }
    static void TearDownTestSuite() { tree_.reset(); }

    static std::unique_ptr<testing_support::StagedTree> tree_;
};

std::unique_ptr<testing_support::StagedTree> TableSprites::tree_;

// The table's resource file, read by the table's own resource manager, plays every frame
// strip the generator drew, frame by frame at the strip's frame size.
TEST_F(TableSprites, PlayEveryStripFrameByFrame)
{
    CL_ResourceManager resources((tree_->GameFolder() / "resources.xml").string());
    CL_GraphicContext gc;
    for (const AnimationStrips::Animation& animation : AnimationStrips::All()) {
        SCOPED_TRACE(animation.sprite.toStdString());
        ASSERT_EQ(resources.get_resource_type(animation.sprite.toStdString()), "sprite");
        CL_Sprite sprite = resources.get_sprite(gc, animation.sprite.toStdString());
        ASSERT_EQ(sprite.get_frame_count(), animation.frames);
        for (int frame = 0; frame < animation.frames; ++frame) {
            EXPECT_EQ(sprite.get_frame_size(frame).width, animation.frame.width());
            EXPECT_EQ(sprite.get_frame_size(frame).height, animation.frame.height());
            EXPECT_EQ(sprite.get_frame_delay(frame), animation.speedMs);
        }
        EXPECT_EQ(sprite.is_play_loop(), animation.loop);
        // A finished effect leaves nothing behind on the table.
        EXPECT_EQ(sprite.get_show_on_finish(), CL_Sprite::show_blank);
    }
}

} // namespace
