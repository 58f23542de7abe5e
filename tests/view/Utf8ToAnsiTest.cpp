/*
 * Checks that Utf8ToAnsi passes well-formed text through and empties any input holding malformed
 * bytes, even after valid text.
 */
#include <gtest/gtest.h>

#include "view/Utf8ToAnsi.h"

TEST(Utf8ToAnsi, KeepsWellFormedTextAndEmptiesTheRest)
{
    EXPECT_EQ(Utf8ToAnsi("快捷短语 OK"), "快捷短语 OK");
    EXPECT_EQ(Utf8ToAnsi(""), "");
    EXPECT_EQ(Utf8ToAnsi("abc\xC0\xAF"), "");
    EXPECT_EQ(Utf8ToAnsi("\xE5\xBF"), "");
}
