// The port list of the 94w/95w program over real terminals: it lists exactly the ports that open
// when it is shown, selects the port it was given, and OK returns the number of the chosen entry.
#include "platform/serial/SerialPort.h"
#include "series/streaming/DlgRsPort.h"
#include "tests/support/Fixtures.h"
#include "tests/unit/serial/PseudoTerminal.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using series::streaming::TDlgRsPortForm;

namespace {

class PortListDialog : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("DMM_SERIAL_PORTS"); }

    // COMn for each path, position n; "" leaves a port without a device.
    static void Table(const std::vector<std::string>& paths) {
        std::string table;
        for (size_t i = 0; i < paths.size(); ++i) table += (i ? "," : "") + paths[i];
        setenv("DMM_SERIAL_PORTS", table.c_str(), 1);
    }

    // Shows the dialog and presses button once it is up; the modal result.
    int ShowAndPress(QPushButton* button, const std::function<void()>& before = {}) {
        QTimer::singleShot(0, [&] {
            if (before) before();
            button->click();
        });
        return dialog.ShowModal();
    }

    QStringList Entries() {
        QStringList entries;
        for (int i = 0; i < dialog.CBPort->count(); ++i) entries << dialog.CBPort->itemText(i);
        return entries;
    }

    TDlgRsPortForm dialog;
};

} // namespace

TEST_F(PortListDialog, ListsExactlyThePortsThatOpen) {
    PseudoTerminal free1, held, free12;
    ASSERT_TRUE(free1.Ok() && held.Ok() && free12.Ok());
    std::vector<std::string> paths(12);
    paths[0] = free1.SlavePath();
    paths[2] = held.SlavePath();
    paths[4] = "/nonexistent/tty";
    paths[11] = free12.SlavePath();
    Table(paths);
    auto holder = serial::OpenTermiosPort(held.SlavePath()); // another program has COM3
    ASSERT_NE(holder, nullptr);

    dialog.SelectedPort = 12;
    EXPECT_EQ(ShowAndPress(dialog.bbtnOk), mrOk);
    EXPECT_EQ(Entries(), (QStringList{"COM1", "COM12"}));
    EXPECT_EQ(dialog.windowTitle(), "Serial Port selection");
    EXPECT_EQ(dialog.SelectedPort, 12) << "COM12 was selected at show";

    // Once COM3 is free again it is listed at the next showing.
    holder.reset();
    dialog.SelectedPort = 3;
    EXPECT_EQ(ShowAndPress(dialog.bbtnCancel), mrCancel);
    EXPECT_EQ(Entries(), (QStringList{"COM1", "COM3", "COM12"}));
    EXPECT_EQ(dialog.CBPort->currentText(), "COM3");
}

TEST_F(PortListDialog, OkTakesEveryDigitOfTheChosenEntry) {
    PseudoTerminal meter;
    ASSERT_TRUE(meter.Ok());
    std::vector<std::string> paths(100);
    paths[99] = meter.SlavePath();
    Table(paths);
    dialog.SelectedPort = 2;
    EXPECT_EQ(ShowAndPress(dialog.bbtnOk, [&] {
                  EXPECT_EQ(dialog.CBPort->currentIndex(), -1) << "COM2 is not there to select";
                  dialog.CBPort->setCurrentIndex(dialog.CBPort->findText("COM100"));
              }),
              mrOk);
    EXPECT_EQ(dialog.SelectedPort, 100);
}

TEST_F(PortListDialog, NoPortLeavesTheChoiceAsItWas) {
    Table({"/nonexistent/tty"});
    dialog.SelectedPort = 4;
    EXPECT_EQ(ShowAndPress(dialog.bbtnOk), mrOk);
    EXPECT_EQ(dialog.CBPort->count(), 0);
    EXPECT_EQ(dialog.SelectedPort, 4);
}
