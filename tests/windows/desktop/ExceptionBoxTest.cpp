// An exception that escapes a click handler, on a desktop: a real error box with its message comes
// up, and once it is closed the program goes on.
#include "platform/ui/Form.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(ExceptionBox, ShowsTheMessageAndTheFormGoesOn) {
    QCoreApplication::setApplicationName(QStringLiteral("Meter Program"));
    TForm form(QStringLiteral("Thrower"));
    auto* fail = new QPushButton(QStringLiteral("Fail"), &form);
    QObject::connect(fail, &QPushButton::clicked, &form, [] { throw std::runtime_error("Printer on fire"); });
    QString caption, text;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &form; }));
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(
                WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            caption = box->windowTitle();
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(fail, Qt::LeftButton);
        // Back from the box: the form still answers its buttons.
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(caption, "Meter Program");
    EXPECT_EQ(text, "Printer on fire");
}
