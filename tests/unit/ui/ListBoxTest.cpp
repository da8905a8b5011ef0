// The list box of the data list: lines from their source, the newest selected and scrolled to, the
// keys a list box answers.
#include "platform/ui/ListBox.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ListBox, AppendedLinesComeFromTheSourceAndTheSelectedOneIsInView) {
    TListBox list;
    list.resize(200, 10 * list.fontMetrics().height() + 2 * list.frameWidth() + 4);
    list.show();
    list.SetLineSource([](int row) { return QStringLiteral("line %1").arg(row + 1); });
    for (int i = 0; i < 100; ++i) {
        list.Append();
        list.SetItemIndex(list.Count() - 1);
    }
    EXPECT_EQ(list.Count(), 100);
    EXPECT_EQ(list.Line(99), QStringLiteral("line 100"));
    EXPECT_EQ(list.Line(100), QString()); // past the end
    EXPECT_EQ(list.ItemIndex(), 99);
    const int shown = list.verticalScrollBar()->pageStep();
    ASSERT_GT(shown, 1);
    EXPECT_EQ(list.TopIndex(), 100 - shown); // the newest line is the last one shown
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.verticalScrollBar()->isVisible()) << "the bar shows once the lines need it";

    struct Key {
        Qt::Key key;
        int row, top;
    };
    const Key keys[] = {{Qt::Key_Home, 0, 0},
                        {Qt::Key_Down, 1, 0},
                        {Qt::Key_PageDown, 1 + shown, 2},
                        {Qt::Key_End, 99, 100 - shown},
                        {Qt::Key_Up, 98, 100 - shown}};
    for (const Key& k : keys) {
        QTest::keyClick(&list, k.key);
        EXPECT_EQ(list.ItemIndex(), k.row) << k.key;
        EXPECT_EQ(list.TopIndex(), k.top) << k.key;
    }

    list.SetItemIndex(500); // no such line: none selected
    EXPECT_EQ(list.ItemIndex(), -1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TopIndex(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
}

} // namespace
