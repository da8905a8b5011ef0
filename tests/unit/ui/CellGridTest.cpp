// The grid of cells: headers and widths, cells from their source, the current cell moved by the
// keys and a click, the columns' widths setting how far the grid scrolls across.
#include "platform/ui/CellGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList Headers(int count) {
    QStringList headers;
    for (int c = 0; c < count; ++c) headers << QStringLiteral("H%1").arg(c);
    return headers;
}

TEST(CellGrid, CellsComeFromTheSourceAndTheCurrentCellFollowsKeysAndClicks) {
    TCellGrid grid;
    grid.resize(300, 200);
    grid.SetColumns(Headers(5), 72);
    grid.SetCellSource([](int row, int col) { return QStringLiteral("%1/%2").arg(row).arg(col); });
    grid.show();
    for (int i = 0; i < 50; ++i) grid.Append();

    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Header(3), QStringLiteral("H3"));
    EXPECT_EQ(grid.ColWidth(4), 72);
    EXPECT_EQ(grid.Cell(49, 4), QStringLiteral("49/4"));
    EXPECT_EQ(grid.Cell(50, 0), QString()); // no such row
    EXPECT_EQ(grid.Cell(0, 5), QString());  // no such column

    grid.SetItemIndex(10);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.ItemIndex(), 11);
    for (int i = 0; i < 6; ++i) QTest::keyClick(&grid, Qt::Key_Right); // stops at the last column
    EXPECT_EQ(grid.Col(), 4);
    // The last column came into view: the grid scrolled across.
    EXPECT_EQ(grid.horizontalScrollBar()->value(), 5 * 72 - grid.viewport()->width());
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.ItemIndex(), 0);

    grid.horizontalScrollBar()->setValue(0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(72 + 10, 5));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ItemIndex(), grid.TopIndex());
}

TEST(CellGrid, WiderColumnsLetTheGridScrollFurtherAcross) {
    TCellGrid grid;
    grid.resize(300, 200);
    grid.SetColumns(Headers(13), 72);
    grid.show();
    QScrollBar* across = grid.horizontalScrollBar();
    const int viewport = grid.viewport()->width();
    EXPECT_EQ(across->maximum(), 13 * 72 - viewport);
    grid.SetColWidth(0, 172); // as a drag of the header's edge does
    EXPECT_EQ(across->maximum(), 13 * 72 + 100 - viewport);
    across->setValue(50);
    EXPECT_EQ(grid.HeaderView()->offset(), 50); // the headers stay over their cells
}

} // namespace
