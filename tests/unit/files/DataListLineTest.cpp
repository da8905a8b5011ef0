/*
 * Checks the text line written for one sample: a number starting at 1, the time, then the main and
 * sub parts, each with value, prefix, unit and mode.
 */
#include "recorder/DataListLine.h"

#include "tests/unit/files/SampleBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(DataListLine, MainAndSubParts) {
    // 8320 is 0x2080, the ohm bit with another bit set. The main part writes W as Ohm for this
    // code, while the sub part keeps W, giving 0.5 MW.
    const RecordTexts ohmSub{"1", 8320, "", "0.5", "M", "W", 0.5f, "AC"};
    const struct {
        RecordTexts main;
        const RecordTexts* sub;
        int32_t index;
        const char* line;
    } cases[] = {
        {{"1", 6, " 1:02:03.4", "1.234", "m", "V", 1, "DC"}, nullptr, 0, "1, 1:02:03.4,1.234 mV  [DC], "},
        {{"1", 128, "t", "9.9", "k", "W", 1, ""}, nullptr, 9, "10,t,9.9 kOhm, "},
        {{"1", 8320, "t", "9.9", "", "W", 1, ""}, nullptr, 0, "1,t,9.9 Ohm, "},
        {{"1", static_cast<int32_t>(0x80000080), "t", "9.9", "", "W", 1, ""},
         nullptr,
         0,
         "1,t,9.9 Ohm, "}, // the low-battery bit changes no rule
        {{"1", 5, "t", "230", "", "V", 1, "AC"}, &ohmSub, 1, "2,t,230 V  [AC],0.5 MW  [AC]"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataListLine(c.index, MakeNode(c.main, c.sub)), c.line);

    // Without a sub reading the sub part is still written from the sub record.
    SampleNode node = MakeNode({"1", 6, "t", "1.0", "", "V", 1, ""});
    // The sub unit is empty, but the space before it is still written, hence the trailing blank.
    SetFixedText(node.Sub.DisplayStr, "left");
    EXPECT_EQ(DataListLine(0, node), "1,t,1.0 V,left ");
}

} // namespace
