/*
 * Tests graphic export at two levels. The GraphicExport fixture calls the page loader, ExportPages
 * and the print functions on a chart of its own, then reads back the clipboard, the EMF or BMP
 * file, or the PDF. The RecorderExport fixture runs the whole command with a real dialog, but its
 * callbacks only record which pages and destination they were given. In both, 450 samples or three
 * pages are assumed, so page numbers can be checked by hand.
 */
#include "recorder/GraphicExport.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "recorder/ChartPages.h"
#include "recorder/DlgExportUnit.h"
#include "tests/support/Fixtures.h"
#include "tests/windows/export/Samples.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// An EMF header starts with two 4-byte fields and a 16-byte bounds rectangle, so the frame begins
// at 4 + 4 + 16 = 24. It holds left, top, right and bottom in hundredths of a millimetre.
constexpr int kEmfFrameOffset = 24;

// Builds the value from the highest byte down, as EMF is little-endian: 10 27 00 00 in hex gives
// 0x2710, or 10000. The cast to uint8_t keeps bytes above 0x7F from being sign-extended.
int32_t I32(const QByteArray& b, int offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[offset + i]);
    return static_cast<int32_t>(v);
}

// Pages of a PDF: its page objects.
int PdfPages(const QByteArray& pdf) {
    // The character after "/Page" is part of each pattern, so the page tree's "/Type /Pages" isn't
    // counted.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page "));
}

class GraphicExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Each sample's value is its own index, so a value on the chart tells which sample was
        // loaded there.
        FillSamples(samples, 450, [](int i) { return static_cast<float>(i); });
        chart.Subsets = 1;
        chart.Points = chart.MaxPointsToGraph = chart.PointsToGraph = kPointsPerPage;
        chart.ManualScaleControlY = gManualMinAndMax;
        chart.ManualMaxY = 500;
        chart.ManualMinY = -10;
        chart.resize(800, 500);
    }
    TPageLoader Loader() {
        // Notes each page before loading it, so a test can check both which pages an export asked
        // for and their order.
        return [this](int32_t page) {
            loaded.push_back(page);
            LoadChartPage(chart, view, pageCount, page);
        };
    }

    TSampleList samples;
    // Holds on to samples, so it must be declared after it: members are initialised in the order
    // of declaration.
    TListSamples<TSampleList> view{samples};
    int32_t pageCount = 3; // 450 samples
    TPEGraph chart{QStringLiteral("PEGraph")};
    std::vector<int32_t> loaded;
    ScratchDir dir;
};

TEST_F(GraphicExport, PagesAreLoadedCountedBackFromTheNewestSample) {
    // Pages hold 200 points and the last one ends at the newest sample, so page 3 is samples 250
    // to 449 and page 2 is 50 to 249. Page 1 would start at 450 - 600 = -150; its first 150 points
    // are therefore gaps, and point 150 is sample 0.
    LoadChartPage(chart, view, pageCount, 3);
    EXPECT_EQ(chart.YData[0][0], 250.0f);
    EXPECT_EQ(chart.YData[0][199], 449.0f);
    EXPECT_EQ(chart.PointLabels[199], TimeOf(449));
    LoadChartPage(chart, view, pageCount, 1);
    EXPECT_EQ(chart.YData[0][149], chart.NullDataValue);
    EXPECT_EQ(chart.PointLabels[149], " ");
    EXPECT_EQ(chart.YData[0][150], 0.0f);
    EXPECT_EQ(chart.YData[0][199], 49.0f);
    LoadChartPage(chart, view, pageCount, 9); // no such page: blank, nothing read outside the buffer
    EXPECT_EQ(chart.YData[0][199], chart.NullDataValue);

    samples[449].Main.Value = std::numeric_limits<float>::quiet_NaN();
    LoadChartPage(chart, view, pageCount, 3);
    EXPECT_EQ(chart.YData[0][199], chart.NullDataValue) << "a value that is not finite is a gap";
}

TEST_F(GraphicExport, ABitmapOfAPageGoesToTheClipboardAtTheSizeAsked) {
    // The request gives the bitmap flag, destination, width, height and file name. A bitmap's size
    // is in pixels.
    ExportPages(chart, {true, kToClipboard, 1000, 681, {}}, 3, 3, Loader());
    EXPECT_EQ(loaded, std::vector<int32_t>{3});
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.size(), QSize(1000, 681));
    EXPECT_EQ(chart.YData[0][0], 250.0f);
}

TEST_F(GraphicExport, AMetafileOfAPageIsAnEmfFileOfTheSizeAsked) {
    const QString path = dir.file("page.emf");
    // For a metafile the same two numbers are hundredths of a millimetre, so this page is 100 by
    // 68.1 mm.
    ExportPages(chart, {false, kToFile, 10000, 6810, path}, 2, 2, Loader());
    const QByteArray emf = ReadAll(path);
    // The reads below need the first 40 bytes, so a short or missing file has to stop the test
    // here.
    ASSERT_GT(emf.size(), 88);
    // Offsets 8 and 12 into the frame are its right and bottom edges, which equal the size when
    // left and top are 0.
    EXPECT_EQ(I32(emf, kEmfFrameOffset + 8), 10000);
    EXPECT_EQ(I32(emf, kEmfFrameOffset + 12), 6810);

    const QString bmp = dir.file("page.bmp");
    ExportPages(chart, {true, kToFile, 640, 480, bmp}, 1, 1, Loader());
    EXPECT_EQ(QImage(bmp).size(), QSize(640, 480));
}

TEST_F(GraphicExport, PrintingThreePagesGivesAThreePageDocumentAndLeavesTheChartInColour) {
    // Printing to a PDF file gives the test a document whose pages it can count.
    SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    SharedPrinter().setOutputFileName(dir.file("pages.pdf"));
    PrintScript::Start();
    ExportPages(chart, {true, kToPrinter, 1000, 681, {}}, 1, 3, Loader());
    EXPECT_EQ(PrintScript::Shown(), 0) << "the export prints without a dialog";
    PrintScript::Stop();
    EXPECT_EQ(loaded, (std::vector<int32_t>{1, 2, 3}));
    // The viewing style must be colour again after printing, or the chart on screen would keep the
    // print's look.
    EXPECT_EQ(chart.ViewingStyle, gColor);
    const QByteArray pdf = ReadAll(dir.file("pages.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 3);

    // Print this page goes through the print dialog; a cancel prints nothing.
    SharedPrinter().setOutputFileName(dir.file("one.pdf"));
    PrintScript::Start();
    // The refusal holds for one dialog only: the first call prints nothing, and the second, with
    // no answer queued, prints its page.
    PrintScript::Answer(false);
    PrintShownPage(chart);
    EXPECT_EQ(PrintScript::Shown(), 1);
    EXPECT_FALSE(QFile::exists(dir.file("one.pdf")));
    PrintShownPage(chart);
    PrintScript::Stop();
    EXPECT_EQ(PdfPages(ReadAll(dir.file("one.pdf"))), 1);
    EXPECT_EQ(chart.ViewingStyle, gColor);
}

// The Export command with the dialog driven by control names inside its modal loop.
class RecorderExport : public ::testing::Test {
protected:
    // One recorded callback. For text, bitmap and destination are filled with false and 0 and mean
    // nothing.
    struct Call {
        bool text;
        bool bitmap;
        int32_t destination, first, last;
    };
    void Run(const std::function<void(TDlgExportForm&)>& act) {
        // The lambda may refer to act because RunRecorderExport returns only after the dialog has
        // closed, while Run is still active.
        QTimer::singleShot(0, &dialog, [&] { act(dialog); });
        TRecorderExport recorder;
        recorder.PageCount = 3;
        // Page 2 is neither the first nor the last, so This Page can't be mistaken for a limit of
        // the range.
        recorder.CurrentPage = 2;
        recorder.ExportText = [this](int32_t a, int32_t b) { calls.push_back({true, false, 0, a, b}); };
        recorder.ExportGraphs = [this](bool bmp, int32_t d, int32_t a, int32_t b) {
            calls.push_back({false, bmp, d, a, b});
        };
        RunRecorderExport(nullptr, dialog, recorder);
    }
    static void Click(TDlgExportForm& d, const char* name) {
        // A name is looked up as a radio button and then as a push button; the lookup of the wrong
        // type gives null and is skipped.
        if (auto* r = d.findChild<QRadioButton*>(QString::fromLatin1(name))) r->click();
        if (auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
    }
    static void Range(TDlgExportForm& d, const char* from, const char* to) {
        d.findChild<QLineEdit*>("editPageFrom")->setText(QString::fromLatin1(from));
        d.findChild<QLineEdit*>("editPageTo")->setText(QString::fromLatin1(to));
    }

    ScratchDir dir;
    ScriptedBoxes boxes;
    ScriptedFileDialogs files;
    TDlgExportForm dialog;
    std::vector<Call> calls;
};

TEST_F(RecorderExport, TheDialogIsPresetForTextOfThisPage) {
    Run([](TDlgExportForm& d) {
        EXPECT_TRUE(d.rbtnText->isChecked());
        EXPECT_TRUE(d.rbtnFile->isChecked());
        EXPECT_TRUE(d.rbtnThisPage->isChecked());
        EXPECT_EQ(d.editPageFrom->text(), "1");
        EXPECT_EQ(d.editPageTo->text(), "3");
        EXPECT_TRUE(d.FileName().isEmpty());
        Click(d, "btnCancel");
    });
    EXPECT_TRUE(calls.empty());
}

TEST_F(RecorderExport, AFileExportWithoutBrowseShowsTheBoxAndDoesNothing) {
    Run([](TDlgExportForm& d) {
        // Choosing BitMap moves the destination to the clipboard, so File has to be clicked after
        // it.
        Click(d, "rbtnBitMap");
        Click(d, "rbtnFile");
        Click(d, "btnExport");
    });
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].caption, "Error[E9013]");
    EXPECT_EQ(BoxScript::Shown()[0].text, "Please \"Browse\" and specify a file name !");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
}

TEST_F(RecorderExport, ScopesGiveTheirPagesCutToThePagesThatExist) {
    // From is raised to 1 and To is lowered to 3, each by itself: 0 to 9 becomes 1 to 3, and 0 to
    // 0 becomes 1 to 0. An empty range still calls the text export, which writes a header, but
    // makes no graphic call.
    struct Case {
        const char* type;
        const char* destination;
        const char* scope;
        const char* from;
        const char* to;
        // Empty where no callback may be made.
        std::optional<std::pair<int, int>> pages;
    } const cases[] = {
        {"rbtnText", "rbtnFile", "rbtnThisPage", "1", "3", std::pair{2, 2}},
        {"rbtnText", "rbtnFile", "rbtnPageAll", "1", "3", std::pair{1, 3}},
        {"rbtnText", "rbtnFile", "rbtnPage", "0", "9", std::pair{1, 3}},
        {"rbtnText", "rbtnFile", "rbtnPage", "3", "2", std::pair{3, 2}}, // no page: the header alone
        {"rbtnText", "rbtnFile", "rbtnPage", "0", "0", std::pair{1, 0}},
        {"rbtnMetaFile", "rbtnClipBoard", "rbtnThisPage", "1", "3", std::pair{2, 2}},
        {"rbtnBitMap", "rbtnPrinter", "rbtnPageAll", "1", "3", std::pair{1, 3}},
        {"rbtnBitMap", "rbtnPrinter", "rbtnPage", "2", "7", std::pair{2, 3}},
        {"rbtnMetaFile", "rbtnPrinter", "rbtnPage", "3", "1", std::nullopt},
        {"rbtnBitMap", "rbtnPrinter", "rbtnPage", "4", "7", std::nullopt},
    };
    for (const Case& k : cases) {
        // The fixture is shared by all cases, so the calls of the case before must go first.
        calls.clear();
        FileDialogScript::Answer(dir.file("out"));
        Run([&](TDlgExportForm& d) {
            Click(d, k.type);
            Click(d, k.destination);
            if (std::string(k.destination) == "rbtnFile") Click(d, "btnBrowse");
            // The scope comes after type and destination because those choices enable or disable
            // it, as the clipboard does with all but This Page.
            Click(d, k.scope);
            Range(d, k.from, k.to);
            Click(d, "btnExport");
        });
        ASSERT_EQ(calls.size(), k.pages ? 1u : 0u)
            << k.type << " " << k.scope << " " << k.from << "-" << k.to;
        if (!k.pages) continue;
        EXPECT_EQ(calls[0].first, k.pages->first) << k.scope;
        EXPECT_EQ(calls[0].last, k.pages->second) << k.scope;
        EXPECT_EQ(calls[0].text, std::string(k.type) == "rbtnText");
        if (!calls[0].text) {
            EXPECT_EQ(calls[0].bitmap, std::string(k.type) == "rbtnBitMap");
            // No graphic case here goes to a file, so two destinations are enough.
            EXPECT_EQ(calls[0].destination,
                      std::string(k.destination) == "rbtnPrinter" ? kToPrinter : kToClipboard);
        }
    }
    // A graphic range with no pages is dropped silently, without a box.
    EXPECT_TRUE(BoxScript::Shown().empty());
}

TEST_F(RecorderExport, APageNumberThatIsNotAnIntegerExportsNothing) {
    Run([](TDlgExportForm& d) {
        Click(d, "rbtnBitMap");
        Click(d, "rbtnPrinter");
        Click(d, "rbtnPage");
        // One bad end is enough to stop the export, even though "2" is a valid page.
        Range(d, "x", "2");
        Click(d, "btnExport");
    });
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
}

} // namespace
