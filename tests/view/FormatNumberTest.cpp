/*
 * Checks FormatNumber: base 16 is lower case with "0x" unless the third argument is true, zero in
 * hex has no prefix, and base 8 gives the decimal text.
 */
#include "view/FormatNumber.h"

#include <gtest/gtest.h>

TEST(FormatNumber, DecimalAndLowerCaseHexWithOrWithoutPrefix)
{
    EXPECT_EQ(FormatNumber(26, 16, false), "0x1a");
    EXPECT_EQ(FormatNumber(26, 16, true), "1a");
    EXPECT_EQ(FormatNumber(26, 10, false), "26");
    EXPECT_EQ(FormatNumber(-40, 10, true), "-40");
    EXPECT_EQ(FormatNumber(0, 16, false), "0");
    EXPECT_EQ(FormatNumber(255, 8, false), "255");
}
