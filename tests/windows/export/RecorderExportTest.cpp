// The recorder's Export, Print and Fit-all-data commands on the program's own windows.
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgExportUnit.h"
#include "recorder/GraphicalRecord.h"
#include "recorder/ViewGraphUnit.h"
#include "shell/Startup.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/export/Samples.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the commands from the recorder window's own buttons, with the program's global forms and
// sample buffer, so each test has to build and tear down that shared state.
class RecorderWindowExport : public ::testing::Test {
protected:
    void SetUp() override {
        CreateProgramWindows();
        // GraphicalForm can be read only after CreateProgramWindows has made the windows.
        form = GraphicalForm;
        FillSamples(DataBuffer, 450, [](int i) { return static_cast<float>(i); });
        // No recording runs here, so these fields are set by hand and must agree with the buffer:
        // 450 samples at 200 a page make 3 pages, with indexes 0 to 449.
        form->SampleCount = 450;
        form->PageCount = 3;
        form->CurrentPage = 2;
        form->MaxIndex = 449;
        form->MinIndex = 0;
        // The extremes lie well outside the sample values of 0 to 449, so a test can tell whether
        // a command took them from the recorder or from the data.
        form->YMax = 600;
        form->YMin = -600;
        form->Empty = false;
        // ShowPage comes after the fields because it draws the page they describe.
        form->ShowPage();
        form->UpdateButtons();
        form->UpdateMenus();
    }
    void TearDown() override {
        // The windows go first, so none is left to read the global buffer when it is emptied.
        DestroyProgramWindows();
        DataBuffer.Clear();
    }
    // Clicks the recorder's Export button and drives the dialog with act.
    void Export(const std::function<void(TDlgExportForm&)>& act) {
        // Queued before the click, since Click returns only when the dialog has closed. act must
        // therefore press Export or Cancel.
        QTimer::singleShot(0, DlgExportForm, [act] { act(*DlgExportForm); });
        form->findChild<TSpeedButton*>("sbtnExport")->Click();
    }
    static void Click(QWidget& w, const char* name) {
        if (auto* r = w.findChild<QRadioButton*>(QString::fromLatin1(name))) r->click();
        if (auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
    }
    TPEGraph& Chart() { return *form->findChild<TPEGraph*>("PEGraph"); }

    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    TGraphicalForm* form = nullptr;
};

TEST_F(RecorderWindowExport, ABitmapOfThePageShownGoesToTheClipboard) {
    Export([](TDlgExportForm& d) {
        // Only the type is chosen: the clipboard, This Page and the 1000 by 681 size come from the
        // dialog's own rules and preset.
        Click(d, "rbtnBitMap");
        Click(d, "btnExport");
    });
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(1000, 681));
    EXPECT_EQ(Chart().YData[0][0], 50.0f) << "page 2 of 3 is back on the chart";
    EXPECT_EQ(Chart().YData[0][199], 249.0f);
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(RecorderWindowExport, TextOfAllPagesGoesToTheBrowsedFile) {
    // The name has no extension, and the Text type adds ".csv".
    FileDialogScript::Answer(dir.file("all"));
    Export([](TDlgExportForm& d) {
        Click(d, "btnBrowse");
        Click(d, "rbtnPageAll");
        Click(d, "btnExport");
    });
    const QByteArray csv = ReadAll(dir.file("all.csv"));
    EXPECT_EQ(csv.count("\r\n"), 451) << "the header and 450 lines";
    EXPECT_TRUE(BoxScript::Shown().empty());
}

// A From-To range is cut to the pages there are: beside them, the file gets its header alone.
TEST_F(RecorderWindowExport, TextOfAPageRangeHoldsOnlyThePagesThatExist) {
    // A page counts only its real samples: page 1 has 50 of them after its 150 gaps, and page 3
    // has 200. A range from 3 to 7 ends at page 3, so it gives the header and 200 lines.
    const struct {
        const char* from;
        const char* to;
        int lines;
    } cases[] = {{"0", "0", 1}, {"-5", "-1", 1},    {"3", "2", 1},
                 {"4", "9", 1}, {"0", "1", 1 + 50}, {"3", "7", 1 + 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // Each case writes to the same range.csv, so the exact line count also shows that the old
        // file was replaced and not extended.
        FileDialogScript::Answer(dir.file("range"));
        Export([&c](TDlgExportForm& d) {
            Click(d, "btnBrowse");
            Click(d, "rbtnPage");
            d.editPageFrom->setText(QString::fromLatin1(c.from));
            d.editPageTo->setText(QString::fromLatin1(c.to));
            Click(d, "btnExport");
        });
        const QByteArray csv = ReadAll(dir.file("range.csv"));
        EXPECT_TRUE(csv.startsWith("#item,Time,"));
        EXPECT_EQ(csv.count("\r\n"), c.lines);
    }
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(RecorderWindowExport, PrintingAllPagesPrintsThreeSheetsAndReturnsToThePageShown) {
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("all.pdf"));
    Export([](TDlgExportForm& d) {
        Click(d, "rbtnMetaFile");
        Click(d, "rbtnPrinter");
        Click(d, "rbtnPageAll");
        Click(d, "btnExport");
    });
    const QByteArray pdf = ReadAll(dir.file("all.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 3);
    EXPECT_EQ(Chart().ViewingStyle, gColor);
    // Printing loads pages 1 to 3 into this same chart. A first point of 50 shows that page 2 was
    // loaded again afterwards.
    EXPECT_EQ(Chart().YData[0][0], 50.0f);
    EXPECT_EQ(form->CurrentPage, 2);
}

TEST_F(RecorderWindowExport, PrintThisPageAsksThePrintDialog) {
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("this.pdf"));
    // With no answer queued the scripted dialog accepts, so the page is printed after one
    // question.
    PrintScript::Start();
    form->findChild<TSpeedButton*>("sbtnPrintGraphic")->Click();
    EXPECT_EQ(PrintScript::Shown(), 1);
    PrintScript::Stop();
    EXPECT_TRUE(ReadAll(dir.file("this.pdf")).startsWith("%PDF"));
    EXPECT_EQ(Chart().ViewingStyle, gColor);
}

TEST_F(RecorderWindowExport, FitAllDataShowsTheRecordersExtremes) {
    QString maxTime;
    double yMax = 0;
    // The viewer is modal, so its values are copied out while it is open and the last step closes
    // it. Without that click sbtnFitViewClick wouldn't return.
    QTimer::singleShot(0, FormViewGraphic, [&] {
        maxTime = FormViewGraphic->findChild<QLabel*>("MaxTimePanel")->text();
        yMax = FormViewGraphic->PEGraphView->ManualMaxY;
        FormViewGraphic->findChild<QPushButton*>("bbtnClose")->click();
    });
    form->sbtnFitViewClick();
    // The time is that of sample 449, which MaxIndex names.
    EXPECT_EQ(maxTime, TimeOf(449));
    // The scale takes the recorder's YMax of 600, not the largest sample value, 449.
    EXPECT_EQ(yMax, 600.0);
    EXPECT_EQ(FormViewGraphic->PointCount, 100);
}

} // namespace
