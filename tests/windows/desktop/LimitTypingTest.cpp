// The limit dialog that takes each limit as it is typed, on a desktop: the box of a keystroke that
// makes no number comes up at that keystroke, over the dialog, and once the user has closed it the
// edit still holds what was typed and the next keys go on from there.
#include "displays/DlgHiLow.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Closes every box that comes up, as a user who reads it, and notes what it said and over what.
struct BoxReader {
    BoxReader() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            seen.push_back(box->windowTitle() + QStringLiteral(": ") + box->text());
            overDialog.push_back(box->parentWidget() != nullptr && box->parentWidget()->isVisible());
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(20);
    }
    QTimer timer;
    std::vector<QString> seen;
    std::vector<bool> overDialog;
};

} // namespace

TEST(LimitTyping, TheBoxComesAtTheKeystrokeAndTypingGoesOn) {
    TDlgHiLowForm dialog(kLimitsWhileTyping);
    dialog.HiLimit = 3;
    dialog.LowLimit = 1;
    BoxReader reader;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitUntil([&] { return dialog.isVisible(); }));
        QLineEdit* edit = dialog.mkeLowLimit;
        edit->selectAll();
        edit->del();
        QTest::keyClick(edit, Qt::Key_Minus); // returns once the box is closed
        EXPECT_EQ(reader.seen.size(), 1u) << "the box came at the keystroke";
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(edit->text(), "-");
        EXPECT_DOUBLE_EQ(dialog.LowLimit, 1);
        QTest::keyClicks(edit, QStringLiteral("2.5"));
        EXPECT_EQ(edit->text(), "-2.5");
        EXPECT_DOUBLE_EQ(dialog.LowLimit, -2.5);
        dialog.bbtnOk->click();
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(reader.seen, std::vector<QString>{"Error[E9007]: Not a valid floating point value !"});
    EXPECT_EQ(reader.overDialog, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(dialog.LowLimit, -2.5);
}
