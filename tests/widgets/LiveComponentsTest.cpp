#include "widgets/CLE_LiveComponents.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/WidgetTestBed.h"
#include "widgets/CLE_ImageButton.h"

using widgets_test::TableBed;

// The frame tick walks lists of animated buttons that the table may delete at any time.
TEST(LiveComponents, DeletedComponentsAreNeverVisited)
{
    TableBed bed;
    std::vector<CLE_ImageButton*> buttons;
    CLE_LiveComponents<CLE_ImageButton> animated;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(new CLE_ImageButton(bed.root));
        EXPECT_TRUE(animated.Add(buttons.back()));
    }
    EXPECT_FALSE(animated.Add(buttons[0]));
    EXPECT_FALSE(animated.Add(nullptr));

    delete buttons[1];
    std::vector<CLE_ImageButton*> visited;
    animated.ForEach([&](CLE_ImageButton* button) {
        visited.push_back(button);
        if (button == buttons[0])
            delete buttons[2];  // deleted by an earlier visit during the same walk
    });
    EXPECT_EQ(visited, (std::vector<CLE_ImageButton*>{buttons[0], buttons[3]}));
    EXPECT_EQ(animated.Size(), 2u);
    animated.Remove(buttons[0]);
    EXPECT_FALSE(animated.Contains(buttons[0]));
    EXPECT_TRUE(animated.Contains(buttons[3]));
}
