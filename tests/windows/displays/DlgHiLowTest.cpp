#include "displays/DlgHiLow.h"
#include "displays/PanelText.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DlgHiLow : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.HiLimit = 3;
        dialog.LowLimit = 1;
    }
    // Shows the dialog modally with the script running inside it; returns the modal result.
    int Run(const std::function<void()>& script) {
        QTimer::singleShot(0, script);
        return dialog.ShowModal();
    }
    void Type(const char* hi, const char* low) {
        dialog.findChild<QLineEdit*>("mkeHiLimit")->setText(QString::fromLatin1(hi));
        dialog.findChild<QLineEdit*>("mkeLowLimit")->setText(QString::fromLatin1(low));
    }
    std::vector<QString> Captions() {
        std::vector<QString> captions;
        for (const auto& box : BoxScript::Shown()) captions.push_back(box.caption);
        return captions;
    }

    ScriptedBoxes boxes;
    TDlgHiLowForm dialog;
};

TEST_F(DlgHiLow, LooksAsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "Comparator Hi-Low limit setting");
    EXPECT_EQ(dialog.size(), QSize(344, 203));
    EXPECT_EQ(dialog.Label1->text(), "Upper-Limit : ");
    EXPECT_EQ(dialog.Label2->text(), "Lower-Limit : ");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("mkeHiLimit")->size(), QSize(105, 20));
}

TEST_F(DlgHiLow, EqualLimitsAreRefusedAndAnUpperOneAboveIsTaken) {
    const int result = Run([&] {
        Type("5", "5");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        Type("5", "4.999");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Captions(), std::vector<QString>{"Error[E9008]"});
    EXPECT_EQ(BoxScript::Shown()[0].text, "Limit setting is unacceptable.");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 5);
    EXPECT_DOUBLE_EQ(dialog.LowLimit, 4.999);
}

TEST_F(DlgHiLow, TextThatIsNoNumberIsRefusedAndTheStoredValueReturns) {
    const int result = Run([&] {
        Type("abc", "0");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("mkeHiLimit")->text(), "3");
        Type("inf", "0");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        Type("1E3", "-2.5");
        dialog.findChild<QPushButton*>("bbtnOk")->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Captions(), (std::vector<QString>{"Error[E9007]", "Error[E9007]"}));
    EXPECT_EQ(BoxScript::Shown()[0].text, "Not a valid floating point value !");
    EXPECT_DOUBLE_EQ(dialog.HiLimit, 1000);
    EXPECT_DOUBLE_EQ(dialog.LowLimit, -2.5);
}

TEST_F(DlgHiLow, CancelEndsWithCancel) {
    EXPECT_EQ(Run([&] { dialog.findChild<QPushButton*>("bbtnCancel")->click(); }), mrCancel);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(DlgHiLow, UnitBoxesFollowTheCode) {
    dialog.Code = 128;
    dialog.LimitPrefix = "";
    dialog.LimitUnit = "W";
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiFunc->font().family(), kSymbolFont);
    EXPECT_EQ(PanelText(dialog.stxtLowFunc), "W");
    dialog.Code = 8;
    dialog.LimitPrefix = "u";
    dialog.LimitUnit = "F";
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiFunc->font().family(), kPanelFont);
    EXPECT_EQ(PanelText(dialog.stxtHiUnit), "u");
    EXPECT_EQ(PanelText(dialog.stxtLowFunc), "F");
    dialog.Code = 32;
    dialog.FormPaint();
    EXPECT_EQ(dialog.stxtHiUnit->font().family(), kSymbolFont);
    EXPECT_TRUE(dialog.stxtHiUnit->alignment() & Qt::AlignRight);
    EXPECT_TRUE(dialog.stxtHiFunc->alignment() & Qt::AlignLeft);
}

} // namespace
