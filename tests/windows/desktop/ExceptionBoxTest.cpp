// An exception that escapes a handler, on a desktop: a real error box with its message comes up over
// the modal form, and once it is closed the form goes on.
#include "platform/ui/Form.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(ExceptionBox, ShowsTheMessageAndTheFormGoesOn) {
    QCoreApplication::setApplicationName(QStringLiteral("Meter Program"));
    TForm form(QStringLiteral("Thrower"));
    form.resize(200, 100);
    QString caption, text;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &form; }));
        QTimer::singleShot(0, &form, [] { throw std::runtime_error("Printer on fire"); });
        // Runs inside the box's own loop: the user reads the box and closes it.
        QTimer::singleShot(0, &form, [&] {
            ASSERT_TRUE(
                WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            caption = box->windowTitle();
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->button(QMessageBox::Ok)->click();
            // Back from the box, the form still ends as its buttons say.
            QTimer::singleShot(0, &form, [&form] { form.SetModalResult(mrOk); });
        });
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(caption, "Meter Program");
    EXPECT_EQ(text, "Printer on fire");
}

TEST(BoxCaption, ABoxIsWideEnoughForItsCaptionBesideTheTitleBarButtons) {
    int width = 0;
    QFont font;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        width = box->width();
        font = box->font();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessageById(nullptr, kWarningCaptionId, 8008); // "First page." is far shorter than its caption
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(QStringLiteral("Warning[W8008]"));
    EXPECT_GE(width, caption + 4 * GetSystemMetrics(SM_CYCAPTION)) << "room for the icon and three buttons";
}
