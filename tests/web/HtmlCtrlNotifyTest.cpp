/*
 * Tests the two parsers that turn page text into a page-size HtmlCtrlNotify: FromWindowCustom for
 * custom window content and FromSizingTitle for a page title. Each case gives the text and the
 * whole expected result, and ExpectAsked checks every field or that nothing came back.
 */
#include "panels/HtmlCtrlNotify.h"

#include <gtest/gtest.h>

namespace {

struct PageSizeCase {
    const char* text;
    // Whether a notification must be returned; the other fields are checked only when it is.
    bool asks;
    int width;
    int height;
    std::uint32_t addStyle;
    std::uint32_t removeStyle;
    bool hScroll;
    bool vScroll;
};

void ExpectAsked(const std::optional<HtmlCtrlNotify>& notify, const PageSizeCase& c)
{
    // An ASSERT in a helper returns from the helper only, so a mismatch here skips the field
    // checks while the caller's loop goes on.
    ASSERT_EQ(notify.has_value(), c.asks) << c.text;
    if (!notify)
        return;
    EXPECT_EQ(notify->code, HtmlCtrlNotify::PageSize) << c.text;
    EXPECT_EQ(notify->width, c.width) << c.text;
    EXPECT_EQ(notify->height, c.height) << c.text;
    EXPECT_EQ(notify->addStyle, c.addStyle) << c.text;
    EXPECT_EQ(notify->removeStyle, c.removeStyle) << c.text;
    EXPECT_EQ(notify->hScroll, c.hScroll) << c.text;
    EXPECT_EQ(notify->vScroll, c.vScroll) << c.text;
}

TEST(HtmlCtrlNotifyTest, WindowCustomContentAsksForASizeAndTheBorderOnly)
{
    // Plain "w,h" defaults to vScroll on and hScroll off; keys ignore case and any non-zero scroll
    // value means on. addStyle with every bit keeps only 0x00800000, removeStyle 0x10000000 drops
    // to 0. Malformed pairs like "a=b=640" or a bare "width" leave width 0. An over-large width
    // becomes 1 << 30 while -5 is kept; empty text gives nothing.
    const PageSizeCase cases[] = {
        {"640,480", true, 640, 480, 0, 0, false, true},
        {"width=640&height=480&vScroll=0", true, 640, 480, 0, 0, false, false},
        {"WIDTH=300&Height=200&hscroll=1&VSCROLL=2", true, 300, 200, 0, 0, true, true},
        {"width=500&height=400&removeStyle=8388608", true, 500, 400, 0, 0x00800000, false, true},
        // Only the border bit of a page's styles counts.
        {"width=1&height=1&addStyle=4294967295&removeStyle=268435456", true, 1, 1, 0x00800000, 0, false, true},
        {"a=b=640&height=480&width", true, 0, 480, 0, 0, false, true},
        {"640", true, 640, 0, 0, 0, false, true},
        {"99999999999,-5", true, 1 << 30, -5, 0, 0, false, true},
        {"", false, 0, 0, 0, 0, false, false},
    };
    for (const PageSizeCase& c : cases)
        ExpectAsked(HtmlCtrlNotify::FromWindowCustom(c.text), c);
}

TEST(HtmlCtrlNotifyTest, ATitleOfWidthAndHeightAsksForThatSize)
{
    // A title must carry both width and height, neither zero; key order, case and extra keys don't
    // matter, and both scroll flags come back off.
    const PageSizeCase cases[] = {
        {"width=320&height=240", true, 320, 240, 0, 0, false, false},
        {"Height=240&WIDTH=320&other=1", true, 320, 240, 0, 0, false, false},
        {"width=320", false, 0, 0, 0, 0, false, false},
        {"width=0&height=240", false, 0, 0, 0, 0, false, false},
        {"比赛详情", false, 0, 0, 0, 0, false, false},
        {"", false, 0, 0, 0, 0, false, false},
    };
    for (const PageSizeCase& c : cases)
        ExpectAsked(HtmlCtrlNotify::FromSizingTitle(c.text), c);
}

} // namespace
