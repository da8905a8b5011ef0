// Every dialog of the program as a user meets it on a desktop: it opens with the keyboard focus
// where it puts it, Enter ends it with its default button and Escape with its cancel button.
#include "displays/DlgHiLow.h"
#include "platform/ui/MessageBoxes.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/DlgOption.h"
#include "recorder/GraphLineColor.h"
#include "shell/DlgRsPort.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<TForm>()> make;
};

void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

// Shows the dialog, waits until the desktop has given it the keyboard, types key where the focus is.
int TypeInto(TForm& dialog, Qt::Key key) {
    QTimer::singleShot(0, [&dialog, key] {
        const bool active = WaitUntil([&] { return QApplication::activeWindow() == &dialog; });
        EXPECT_TRUE(active) << "the dialog never got the keyboard";
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &dialog, key);
        // A key that did nothing leaves the dialog open: end it so that the test goes on.
        QTimer::singleShot(200, &dialog, [&dialog] { dialog.SetModalResult(mrAbort); });
    });
    return dialog.ShowModal();
}

class DialogKeys : public ::testing::TestWithParam<DialogCase> {
protected:
    ScriptedBoxes boxes;
};

} // namespace

// A fresh dialog for each key: with no window manager on the virtual display, a window shown again
// is not given the keyboard again.
TEST_P(DialogKeys, EnterIsTheDefaultButtonAndEscapeTheCancelButton) {
    EXPECT_EQ(TypeInto(*GetParam().make(), Qt::Key_Escape), mrCancel);
    EXPECT_EQ(TypeInto(*GetParam().make(), Qt::Key_Return), mrOk);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogKeys,
    ::testing::Values(DialogCase{"LimitDialog",
                                 [] {
                                     auto d = std::make_unique<TDlgHiLowForm>();
                                     d->HiLimit = 300;
                                     d->LowLimit = 100;
                                     return d;
                                 }},
                      DialogCase{"LineColourDialog", [] { return std::make_unique<TdlgGraphLineColor>(); }},
                      DialogCase{"IntervalDialog", [] { return std::make_unique<TDialogOption>(); }},
                      DialogCase{"PortDialog", [] { return std::make_unique<TDlgRsPortForm>(); }},
                      DialogCase{"ExportDialog",
                                 [] {
                                     auto d = std::make_unique<TDlgExportForm>();
                                     d->rbtnBitMap->setChecked(true);
                                     return d;
                                 }},
                      DialogCase{"ViewerExportDialog",
                                 [] {
                                     auto d = std::make_unique<TDlgFitExportForm>();
                                     d->rbtnMetaFile->setChecked(true);
                                     return d;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });
