/*
 * Drives the graph viewer and its export dialog through their own buttons and panels, and compares
 * what the chart shows with generated samples. Both windows block while they are open, so a test's
 * actions are queued on a zero-delay timer first and run once the window's event loop turns.
 * Closing the viewer shrinks its chart, so values of the open display are read inside the queued
 * action and only the closed state afterwards. Export tests nest a second timer of the same kind
 * for the dialog.
 */
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/SpeedButton.h"
#include "recorder/DlgFitExportUnit.h"
#include "recorder/ViewGraphUnit.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/export/Samples.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Member order matters: view holds on to samples, so samples is declared first. The viewer comes
// last and is destroyed before the dialog and the data its callback uses.
class Viewer : public ::testing::Test {
protected:
    void SetUp() override {
        // The global points at a member of this fixture, so TearDown clears it before that member
        // is destroyed.
        DlgFitExportForm = &fitDialog;
        viewer.DataSource = [this] { return data; };
    }
    void TearDown() override { DlgFitExportForm = nullptr; }

    // Opens the viewer modally on count samples, runs act inside it, then closes it.
    void Open(int count, const std::function<void()>& act = {}) {
        // The values form a sawtooth from -500 to 499 that repeats every 1000 samples: index 999
        // gives 499, index 2000 gives -500.
        FillSamples(samples, count, [](int i) { return static_cast<float>(i % 1000) - 500.0f; });
        data.Samples = &view;
        // The range lies outside the sample values, so a test can tell this range from one
        // computed from the samples.
        data.YMax = 700;
        data.YMin = -650;
        // Must be queued before ShowModal, which returns only after the close click below.
        // Capturing by reference works for the same reason. A failed ASSERT inside act leaves only
        // act, so the viewer still closes.
        QTimer::singleShot(0, &viewer, [&] {
            if (act) act();
            viewer.findChild<QPushButton*>("bbtnClose")->click();
        });
        viewer.ShowModal();
    }
    TPEGraph& Chart() { return *viewer.findChild<TPEGraph*>("PEGraphView"); }
    QString Panel(const char* name) { return viewer.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    static void ClickPanel(QLabel* panel) { QTest::mouseClick(panel, Qt::LeftButton); }

    TSampleList samples;
    TListSamples<TSampleList> view{samples};
    TViewerData data;
    TDlgFitExportForm fitDialog;
    TFormViewGraphic viewer;
};

TEST_F(Viewer, SmallBuffersArePlottedWholeAndLargeOnesInBuckets) {
    struct Case {
        int count;
        bool full;
        int points;
    } const cases[] = {{8191, true, 8191}, {8192, false, 8192}, {8193, false, 8192}, {12289, false, 8192}};
    for (const Case& k : cases) {
        // No real count is -1, so an action that never ran fails the checks.
        int points = -1, graphed = -1;
        Open(k.count, [&] {
            points = viewer.PointCount;
            graphed = Chart().GraphedPoints();
        });
        EXPECT_EQ(viewer.FullPlot, k.full) << k.count;
        EXPECT_EQ(points, k.points) << k.count;
        EXPECT_EQ(graphed, k.points) << k.count;
    }
}

TEST_F(Viewer, ShowsTheRecordersRangeAndExtremesAndShrinksOnClose) {
    data.MaxIndex = 999;
    data.MinIndex = 2000;
    int cursorAtShow = -1;
    float yMax = 0;
    QString label0, label499;
    // 3000 samples are plotted whole, so point numbers equal sample indexes and the cursor can be
    // compared with MaxIndex and MinIndex directly.
    Open(3000, [&] {
        // Read before the panel clicks below move the cursor.
        cursorAtShow = Chart().CursorPoint;
        yMax = viewer.YMax;
        label499 = Chart().PointLabels.At(999);
        EXPECT_EQ(Chart().ManualMaxY, 700.0);
        EXPECT_EQ(Chart().ManualMinY, -650.0);
        EXPECT_EQ(Panel("MaxTimePanel"), TimeOf(999));
        EXPECT_EQ(Panel("MaxDataPanel"), "499.000");
        EXPECT_EQ(Panel("MaxUnitPanel"), "m");
        EXPECT_EQ(Panel("MaxFuncPanel"), "V");
        EXPECT_EQ(Panel("MinTimePanel"), TimeOf(2000));
        EXPECT_FALSE(viewer.findChild<QLabel*>("MaxPFPanel")->isVisible());
        EXPECT_FALSE(viewer.findChild<TSpeedButton*>("sbtnUndoZoom")->isEnabled());
        ClickPanel(viewer.MaxDataPanel);
        EXPECT_EQ(Chart().CursorPoint, 999);
        ClickPanel(viewer.MinDataPanel);
        EXPECT_EQ(Chart().CursorPoint, 2000);
    });
    EXPECT_EQ(cursorAtShow, 0);
    EXPECT_EQ(yMax, 700.0f);
    EXPECT_EQ(label499, TimeOf(999));
    // Closed: 100 points of the first samples, the range back to 100 / -100.
    EXPECT_EQ(viewer.PointCount, 100);
    EXPECT_EQ(Chart().GraphedPoints(), 100);
    EXPECT_EQ(Chart().ManualMaxY, 100.0);
    EXPECT_EQ(viewer.YMin, -100.0f);
    EXPECT_EQ(Chart().PointLabels.At(99), TimeOf(99));
    EXPECT_TRUE(viewer.DecimationList.empty());
}

TEST_F(Viewer, AClickOnAnExtremeOfABucketedDisplaySelectsItsPoint) {
    data.MaxIndex = 9499; // value 499, the largest, first in its bucket of two
    data.MinIndex = 10000;
    Open(10000 + 1, [&] {
        ASSERT_FALSE(viewer.FullPlot);
        ClickPanel(viewer.MaxDataPanel);
        const int point = Chart().CursorPoint;
        // In a bucketed display the point number is no longer the sample index; DecimationList
        // leads from the point back to the sample.
        EXPECT_EQ(viewer.DecimationList.at(static_cast<std::size_t>(point)), 9499);
        EXPECT_EQ(point, viewer.MaxPoint);
    });
}

TEST_F(Viewer, AnOhmExtremeShowsItsUnitInTheSymbolFont) {
    // Fills the samples here and skips Open, which would overwrite the special last sample.
    FillSamples(samples, 300, [](int i) { return static_cast<float>(i); });
    samples[299] = MakeSample(299, 299, 128, "k", "W");
    data.Samples = &view;
    data.MaxIndex = 299;
    QTimer::singleShot(0, &viewer, [&] {
        EXPECT_EQ(viewer.MaxFuncPanel->font().family(), "Symbol");
        // The text stays a plain W; the Symbol font draws that letter as a capital omega.
        EXPECT_EQ(Panel("MaxFuncPanel"), "W");
        EXPECT_EQ(viewer.MinFuncPanel->font().family(), "Airal");
        viewer.SetModalResult(mrCancel);
    });
    viewer.ShowModal();
}

TEST_F(Viewer, ZoomEnablesUndoAndUndoDisablesIt) {
    Open(500, [&] {
        // Calls the chart's zoom handler directly, so no mouse drag has to be simulated.
        Chart().OnZoomIn(&Chart());
        auto* undo = viewer.findChild<TSpeedButton*>("sbtnUndoZoom");
        EXPECT_TRUE(undo->isEnabled());
        undo->click();
        EXPECT_FALSE(undo->isEnabled());
    });
}

class ViewerExport : public Viewer {
protected:
    // Opens the viewer and its export dialog; dialogAct runs in the dialog.
    void Export(const std::function<void(TDlgFitExportForm&)>& dialogAct) {
        Open(400, [&] {
            // Queued before the click that opens the dialog, so it runs inside the dialog. Each
            // dialogAct ends by pressing btnCancel or btnExport.
            QTimer::singleShot(0, &fitDialog, [&] { dialogAct(fitDialog); });
            viewer.findChild<TSpeedButton*>("sbtnExport")->click();
        });
    }
    static void Click(TDlgFitExportForm& d, const char* name) {
        // A name that matches neither kind of button is silently ignored, so a misspelt one shows
        // up only in later checks.
        if (auto* r = d.findChild<QRadioButton*>(QString::fromLatin1(name))) r->click();
        if (auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
};

TEST_F(ViewerExport, TheDialogIsPresetWithoutTextForAMetafileOfThisPage) {
    Export([](TDlgFitExportForm& d) {
        EXPECT_FALSE(d.rbtnText->isVisible());
        EXPECT_FALSE(d.rbtnText->isEnabled());
        EXPECT_TRUE(d.rbtnMetaFile->isChecked());
        EXPECT_TRUE(d.rbtnClipBoard->isChecked());
        EXPECT_TRUE(d.rbtnThisPage->isChecked());
        EXPECT_EQ(d.editPageFrom->text(), "1");
        EXPECT_EQ(d.editPageTo->text(), "1");
        EXPECT_EQ(d.PrintScopeFixed, 1);
        Click(d, "btnCancel");
    });
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(ViewerExport, AFileExportWithoutANameIsRefused) {
    Export([](TDlgFitExportForm& d) {
        Click(d, "rbtnFile");
        Click(d, "btnExport");
    });
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9013]");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ViewerExport, AMetafileGoesToTheChosenFileAtTheDialogsSize) {
    const QString path = dir.file("viewer");
    // The answer has to be in place before btnBrowse asks for a file. The path has no extension;
    // the export adds .emf.
    FileDialogScript::Answer(path);
    Export([](TDlgFitExportForm& d) {
        Click(d, "rbtnFile");
        Click(d, "btnBrowse");
        Click(d, "btnExport");
    });
    const QByteArray emf = ReadAll(path + ".emf");
    // An EMF header takes at least 88 bytes, so the reads below stay inside the data.
    ASSERT_GT(emf.size(), 88);
    const auto i32 = [&](int at) {
        uint32_t v = 0;
        // Builds a little-endian number from its highest byte down: 9A 1A 00 00 gives 0x1A9A, or
        // 6810. Without the unsigned cast, a signed char 9A would extend its sign over the upper
        // bytes.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(emf[at + i]);
        return static_cast<int32_t>(v);
    };
    // Offsets 32 and 36 hold the right and bottom of the frame in hundredths of a millimetre, here
    // 100 mm and 68.1 mm.
    EXPECT_EQ(i32(32), 10000);
    EXPECT_EQ(i32(36), 6810);
}

TEST_F(ViewerExport, ABitmapGoesToTheClipboardAndThePrinterPrintsOnePage) {
    Export([](TDlgFitExportForm& d) {
        Click(d, "rbtnBitMap");
        d.findChild<QLineEdit*>("editWidth")->setText("640");
        Click(d, "btnExport");
    });
    // Only the width was edited, so the height is the one the dialog already had.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(640, 681));

    // Output goes to a PDF file in the scratch folder, so no real printer is needed; this must be
    // set before the export starts.
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("viewer.pdf"));
    PrintScript::Start();
    Export([](TDlgFitExportForm& d) {
        Click(d, "rbtnPrinter");
        Click(d, "btnExport");
    });
    EXPECT_EQ(PrintScript::Shown(), 0) << "a metafile prints without the dialog";
    PrintScript::Stop();
    EXPECT_TRUE(ReadAll(dir.file("viewer.pdf")).startsWith("%PDF"));
    EXPECT_EQ(Chart().ViewingStyle, gColor);
}

} // namespace
