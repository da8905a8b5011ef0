// The port dialog and the main window's port change, driven by control names; boxes scripted, the
// ports fake devices behind the COM table.
#include "displays/DigitalMeter.h"
#include "platform/serial/FakeSerialPort.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/DlgRsPort.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"
#include "shell/Rscomm.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace serial;

namespace {

// Takes the port number as the user sees it, counted from 1, and gives null when the dialog has no
// such button, as for port 10.
QRadioButton* PortButton(QWidget* dialog, int n) {
    return dialog->findChild<QRadioButton*>(QStringLiteral("rbtnCom%1").arg(n));
}

QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Hidden windows are passed over, so a dialog that exists but has not been opened is not found.
TForm* OpenWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return qobject_cast<TForm*>(widget);
    // Null means that the dialog did not open, which WhenShown reports as a failure.
    return nullptr;
}

// Does what a user does once the dialog is up.
void WhenShown(std::function<void(TForm*)> user) {
    // Call this before the code that opens the dialog: ShowModal blocks, and the timer fires
    // inside its event loop. The steps are captured by value because this function has returned by
    // then. They must end by closing the dialog, or ShowModal does not return.
    QTimer::singleShot(0, [user] {
        TForm* dialog = OpenWindow("DlgRsPortForm");
        ASSERT_NE(dialog, nullptr);
        user(dialog);
    });
}

// The clicks are sent as mouse events, so a disabled radio button ignores them and the earlier
// choice stays checked when the second button is pressed.
void Choose(TForm* dialog, int n, const char* button) {
    QTest::mouseClick(PortButton(dialog, n), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, button), Qt::LeftButton);
}

// Entry 0 stands for COM1, so COM n is entry n - 1.
void SetAvailable(std::array<uint8_t, kProbedComPorts> available) {
    ComPortAvailable = available;
}

class PortDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The position in the list gives the port number: the empty third entry leaves COM3
        // without a device, and /dev/ttyS0 becomes COM4.
        setenv("DMM_SERIAL_PORTS", "/dev/ttyUSB0,/dev/ttyUSB1,,/dev/ttyS0", 1);
        // COM8 is marked available though the list names no device for it, which shows that the
        // buttons are enabled from this array and not from the list.
        SetAvailable({1, 1, 0, 1, 0, 0, 0, 1});
    }
    void TearDown() override { unsetenv("DMM_SERIAL_PORTS"); }

    // Built before SetUp sets the device list and the availability, so the dialog has to read both
    // when it is shown.
    TDlgRsPortForm dialog;
    ScriptedBoxes boxes;
};

} // namespace

TEST_F(PortDialogTest, LooksAsDesigned) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DlgRsPortForm"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Serial Port selection"));
    EXPECT_EQ(dialog.size(), QSize(326, 252));
    for (const char* name : {"Image1", "Bevel1", "Panel1"})
        EXPECT_NE(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(Button(&dialog, "bbtnOk")->text(), QStringLiteral("OK"));
    EXPECT_EQ(Button(&dialog, "bbtnCancel")->text(), QStringLiteral("Cancel"));
    for (int n = 1; n <= 8; ++n) {
        QRadioButton* button = PortButton(&dialog, n);
        ASSERT_NE(button, nullptr) << n;
        EXPECT_EQ(button->text(), QStringLiteral("COM%1").arg(n));
        // Odd ports on the left, even ports on the right, side by side.
        QRadioButton* left = PortButton(&dialog, n % 2 == 1 ? n : n - 1);
        EXPECT_EQ(button->y(), left->y()) << n;
        if (n % 2 == 0) {
            EXPECT_GT(button->x(), left->x()) << n;
        }
        // Two numbers further is the next row of the same column: COM5 lies below COM3.
        if (n > 2) {
            EXPECT_GT(button->y(), PortButton(&dialog, n - 2)->y()) << n;
        }
    }
}

TEST_F(PortDialogTest, ShowsThePortsThatOpenedAtStartAndTheirDevices) {
    dialog.PortNumber = 3;
    WhenShown([](TForm* shown) {
        const bool enabled[] = {true, true, false, true, false, false, false, true};
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(PortButton(shown, n)->isEnabled(), enabled[n - 1]) << n;
        // COM3 did not open at start-up: checked all the same, but greyed.
        EXPECT_TRUE(PortButton(shown, 3)->isChecked());
        EXPECT_EQ(PortButton(shown, 1)->toolTip(), QStringLiteral("/dev/ttyUSB0"));
        EXPECT_EQ(PortButton(shown, 4)->toolTip(), QStringLiteral("/dev/ttyS0"));
        EXPECT_TRUE(PortButton(shown, 3)->toolTip().isEmpty());
        QTest::mouseClick(Button(shown, "bbtnOk"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // OK accepts a checked button even when it is greyed, so the number stays 3.
    EXPECT_EQ(dialog.PortNumber, 3);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(PortDialogTest, OkTakesTheCheckedPortCancelKeepsTheOld) {
    dialog.PortNumber = 1;
    WhenShown([](TForm* shown) { Choose(shown, 4, "bbtnOk"); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.PortNumber, 4);

    // The same dialog is opened again and must check its button from PortNumber, now 4. Port 2 is
    // then picked and cancelled, so PortNumber must not follow the click.
    WhenShown([](TForm* shown) {
        EXPECT_TRUE(PortButton(shown, 4)->isChecked());
        Choose(shown, 2, "bbtnCancel");
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.PortNumber, 4);

    // A greyed port cannot be chosen.
    WhenShown([](TForm* shown) { Choose(shown, 5, "bbtnOk"); });
    // The dialog still closes with OK, but the click on COM5 had no effect, so COM4 was still
    // checked and is taken again.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.PortNumber, 4);
}

TEST_F(PortDialogTest, KeysAnswerLikeTheButtons) {
    dialog.PortNumber = 2;
    WhenShown([](TForm* shown) {
        QTest::mouseClick(PortButton(shown, 8), Qt::LeftButton);
        // The key goes to the form and not to a button, so the dialog itself must treat Escape as
        // Cancel and, below, Return as OK.
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.PortNumber, 2);
    WhenShown([](TForm* shown) {
        QTest::mouseClick(PortButton(shown, 8), Qt::LeftButton);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.PortNumber, 8);
}

TEST_F(PortDialogTest, PortOutsideTheButtonsKeepsItsNumberWhenNoneIsChecked) {
    dialog.PortNumber = 10;
    WhenShown([](TForm* shown) {
        // Ten matches none of the eight buttons. OK then has no checked button to read and must
        // leave PortNumber alone.
        for (int n = 1; n <= 8; ++n) EXPECT_FALSE(PortButton(shown, n)->isChecked());
        QTest::mouseClick(Button(shown, "bbtnOk"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.PortNumber, 10);
}

// The main window's port change: close the old port, ask, open the chosen one, name it in the
// digital meter's caption.
class PortChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string table;
        for (int n = 1; n <= 8; ++n) {
            // devices[n - 1] is the device behind COM n, and the table becomes "fake/1,fake/2,"
            // and so on up to 8.
            devices.push_back(FakeDevice::Create());
            table += (n > 1 ? "," : "") + std::string("fake/") + std::to_string(n);
        }
        // This is COM5. It stays marked available below, so it can be chosen in the dialog but
        // fails to open.
        devices[4]->SetPresent(false);
        setenv("DMM_SERIAL_PORTS", table.c_str(), 1);
        // Turns a path back into a device: "fake/5" without its first five characters is "5",
        // which gives index 4.
        SetPortOpener([this](const std::string& path) -> std::unique_ptr<SerialPort> {
            return devices[static_cast<size_t>(std::stoi(path.substr(5)) - 1)]->Open();
        });
        SetAvailable({1, 1, 1, 1, 1, 1, 1, 1});
        // The port change works through these globals: the main window opens the dialog and
        // renames the digital meter, so all three must exist.
        FormMain = new TFormMain();
        DlgRsPortForm = new TDlgRsPortForm();
        DigitalMeterForm = new TDigitalMeterForm();
        // Puts the program in the state of being linked to COM2, with iPort and PortHandle in
        // agreement.
        iPort = 2;
        PortHandle = OpenLinkPort(2);
        ASSERT_NE(PortHandle, nullptr);
        // Drops the events of this first opening, so that the tests count only what the port
        // change does.
        devices[1]->ClearLog();
    }
    void TearDown() override {
        // The port is released while its device and the opener still exist. The globals are
        // cleared after the deletes, and the opener is removed because it holds a pointer to this
        // fixture.
        PortHandle.reset();
        delete DigitalMeterForm;
        delete DlgRsPortForm;
        delete FormMain;
        DigitalMeterForm = nullptr;
        DlgRsPortForm = nullptr;
        FormMain = nullptr;
        SetPortOpener({});
        unsetenv("DMM_SERIAL_PORTS");
    }

    ScriptedBoxes boxes;
    std::vector<std::shared_ptr<FakeDevice>> devices;
};

TEST_F(PortChangeTest, OkOpensTheChosenPort) {
    WhenShown([](TForm* shown) {
        EXPECT_TRUE(PortButton(shown, 2)->isChecked());
        Choose(shown, 4, "bbtnOk");
    });
    FormMain->sbtnPortClick();
    EXPECT_EQ(iPort, 4);
    EXPECT_FALSE(devices[1]->IsOpen());
    // The old port is closed plainly, without the drain of the closing sequence.
    EXPECT_TRUE(devices[1]->Events(FakeEvent::Kind::Drain).empty());
    EXPECT_TRUE(devices[3]->IsOpen());
    EXPECT_NE(PortHandle, nullptr);
    EXPECT_TRUE(BoxScript::Shown().empty());
    EXPECT_EQ(DigitalMeterForm->windowTitle(), QStringLiteral("Digital Meter : COM 4"));
}

TEST_F(PortChangeTest, CancelOpensTheOldPortAgain) {
    WhenShown([](TForm* shown) { Choose(shown, 6, "bbtnCancel"); });
    FormMain->sbtnPortClick();
    EXPECT_EQ(iPort, 2);
    EXPECT_TRUE(devices[1]->IsOpen());
    // One close is logged although the dialog was cancelled: the old port is closed before the
    // question and then opened anew.
    EXPECT_EQ(devices[1]->Events(FakeEvent::Kind::Close).size(), 1u);
    EXPECT_FALSE(devices[5]->IsOpen());
    EXPECT_EQ(DigitalMeterForm->windowTitle(), QStringLiteral("Digital Meter : COM 2"));
}

TEST_F(PortChangeTest, FailedOpenWarnsAndStillNamesThePort) {
    WhenShown([](TForm* shown) { Choose(shown, 5, "bbtnOk"); });
    FormMain->sbtnPortClick();
    // The chosen number is kept even though the open failed, so iPort alone does not tell whether
    // a port is open; PortHandle does.
    EXPECT_EQ(iPort, 5);
    EXPECT_EQ(PortHandle, nullptr);
    const auto shown = BoxScript::Shown();
    // Two boxes come in a fixed order: an error box without an owner window, then the main
    // window's warning.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Error[E9001]"));
    EXPECT_FALSE(shown[0].hasOwner);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Warning[W8015]"));
    EXPECT_EQ(shown[1].text,
              QStringLiteral("You must select a valid USB\\COM port before linking to the DMM."));
    EXPECT_EQ(shown[1].icon, BoxIcon::Error);
    EXPECT_EQ(DigitalMeterForm->windowTitle(), QStringLiteral("Digital Meter : COM 5"));
}
