// The about box, driven by its controls' names, with the cable emulator in place of the cable.
#include "platform/ui/MessageBoxes.h"
#include "shell/Build.h"
#include "shell/DlgAbout.h"
#include "tests/emulators/cable/EmulatedCable.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The cable and the box script are declared before the form, so they exist when it is built and
// outlast it. The constructor's version and serial number are in place before any test clicks the
// icon, which is when the box reads them.
class AboutBox : public ::testing::Test {
protected:
    AboutBox() {
        emulated.cable.SetVersion(0x1A05);
        emulated.cable.SetSerial({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    }

    QStringList Lines() {
        return form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n');
    }
    void ClickIcon() { QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton); }

    EmulatedCable emulated;
    ScriptedBoxes boxes;
    TDlgAboutForm form;
};

} // namespace

TEST_F(AboutBox, ShowsTheProgramLinesAndTheSystem) {
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("RVLN-6PU"));
    EXPECT_EQ(lines[1], QStringLiteral("Vantlog Brisk"));
    EXPECT_EQ(lines[2], QStringLiteral("Ver 6.0.0.9s"));
    EXPECT_EQ(lines[3], QStringLiteral("JUL 26, 2012"));
    EXPECT_EQ(lines[4], QStringLiteral("Vantlog Instruments"));
    EXPECT_EQ(lines[5], QStringLiteral("All rights reserved."));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("System: "))) << lines[6].toStdString();
    // The last two lines stay free for the cable's version and serial number, which come only with
    // a click on the icon.
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(lines[8].isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("About"));
    EXPECT_TRUE(form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->isReadOnly());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("ImageLogo"))->isHidden());
    const auto* icon = form.findChild<QLabel*>(QStringLiteral("Image1"));
    // The icon stands centred in the strip to the left of the text.
    EXPECT_EQ(icon->x(), (form.Memo1->x() - icon->width()) / 2);
}

TEST_F(AboutBox, ModelNameOfTheBuild) {
    const int saved = ModelStringId;
    ModelStringId = 60;
    TDlgAboutForm second;
    // Put back before the check, so that a failure cannot carry the other model into later tests;
    // the box took its text while it was built.
    ModelStringId = saved;
    EXPECT_EQ(second.Memo1->toPlainText().split('\n')[0], QStringLiteral("Pt64-34w"));
}

TEST_F(AboutBox, IconClickReadsTheCableAndTheNextShowingForgetsIt) {
    form.show();
    ClickIcon();
    EXPECT_EQ(Lines()[7], QStringLiteral("Cable Firmware ver.:1A.05"));
    // The serial number is printed last byte first, so the bytes 01 23 up to EF read
    // EFCDAB8967452301. The version 0x1A05 is printed as high byte, point, low byte.
    EXPECT_EQ(Lines()[8], QStringLiteral("Cable SN : EFCDAB8967452301"));
    form.hide();
    form.show();
    EXPECT_TRUE(Lines()[7].isEmpty());
    EXPECT_TRUE(Lines()[8].isEmpty());
    // The device need not be closed yet when the click returns, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return emulated.cable.OpenDevices() == 0; })) << "the cable stays open";
}

TEST_F(AboutBox, WithoutTheCableTheLinesStayEmpty) {
    emulated.cable.Unplug();
    form.show();
    ClickIcon();
    EXPECT_TRUE(Lines()[7].isEmpty());
    EXPECT_TRUE(Lines()[8].isEmpty());
    // A missing cable is passed over without a message box.
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(AboutBox, AFailingRequestEmptiesOnlyItsLine) {
    emulator::Interface cable;
    cable.version = 0x0123;
    // Only the serial number request fails; the version line must still be filled.
    cable.serialOk = false;
    emulated.cable.SetInterfaces({cable});
    form.show();
    ClickIcon();
    EXPECT_EQ(Lines()[7], QStringLiteral("Cable Firmware ver.:01.23"));
    EXPECT_TRUE(Lines()[8].isEmpty());
}

TEST_F(AboutBox, OkClosesTheModalBox) {
    // Queued first, because ShowModal blocks; the click then runs inside its event loop.
    QTimer::singleShot(0, [this] { form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
}
