/*
 * Checks how symbol letters map to Greek signs, and that a label gives back the plain text it was
 * set to even after its font changes.
 */
#include "displays/PanelText.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(PanelText, SymbolLettersAreTheirGreekSigns) {
    EXPECT_EQ(SymbolGlyphs("W"), QString(QChar(0x3A9)));
    EXPECT_EQ(SymbolGlyphs("mW"), QString(QChar(0x3BC)) + QChar(0x3A9));
    EXPECT_EQ(SymbolGlyphs("1%"), "1%");
}

TEST(PanelText, KeepsTheTextItWasGivenWhateverTheFont) {
    QLabel panel;
    SetPanelFont(&panel, kSymbolFont);
    SetPanelText(&panel, "W");
    EXPECT_EQ(PanelText(&panel), "W");
    SetPanelFont(&panel, kPanelFont);
    EXPECT_EQ(panel.text(), "W");
    // A size below 1 becomes 1.
    SetPointSize(&panel, -3);
    EXPECT_EQ(panel.font().pointSize(), 1);
}
