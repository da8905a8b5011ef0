// The chart's outputs: bitmaps of the exact size, .bmp and .emf files, the clipboard and printing.
#include "platform/chart/ChartOutput.h"
#include "ChartTestSupport.h"
#include "platform/chart/ChartExportDialog.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <gtest/gtest.h>
#include <optional>

namespace {

// EMF layout: the header record, and the record types checked here.
constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmrExtTextOutW = 84;
// Read as a little-endian number, so the bytes in the file are 20 45 4D 46.
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
// The header starts with type and size, 8 bytes, then the bounds, 16 bytes. The frame follows as
// left, top, right and bottom in hundredths of a millimetre, and after its 16 bytes comes the
// signature.
constexpr int kFrameOffset = 24;
constexpr int kSignatureOffset = 40;
constexpr int kBytesOffset = 48;
constexpr int kRecordsOffset = 52;

// BMP layout: file header and info header fields.
constexpr int kBmpFileSizeOffset = 2;
constexpr int kBmpWidthOffset = 18;
constexpr int kBmpHeightOffset = 22;

// The defaults describe a file that failed the check. After a failure inside the record walk, the
// frame is already filled in but records is still 0, so wellFormed has to be tested first.
struct EmfSummary {
    bool wellFormed = false;
    int32_t frame[4] = {};
    uint32_t records = 0;
    int texts = 0;
};

// Walks every record of an EMF: sizes must chain up to the EOF record at the very end.
EmfSummary ReadEmf(const QByteArray& b) {
    EmfSummary s;
    // The length is tested first because the reads after it need the bytes to be there; 88 is the
    // size of the basic EMF header.
    if (b.size() < 88 || U32(b, 0) != kEmrHeader || U32(b, kSignatureOffset) != kEmfSignature) return s;
    if (U32(b, kBytesOffset) != uint32_t(b.size())) return s;
    for (int i = 0; i < 4; ++i) s.frame[i] = I32(b, kFrameOffset + 4 * i);
    qsizetype at = 0;
    uint32_t count = 0, type = 0;
    // Type and size, 4 bytes each, must fit in before they are read.
    while (at + 8 <= b.size()) {
        type = U32(b, int(at));
        const uint32_t size = U32(b, int(at) + 4);
        // A size below 8 cannot hold its own type and size, and zero would keep the walk on the
        // same record for good. EMF records are padded to 4 bytes and must end within the file.
        if (size < 8 || size % 4 != 0 || at + size > b.size()) return s;
        if (type == kEmrExtTextOutW) ++s.texts;
        ++count;
        at += size;
    }
    s.records = count;
    // The walk must end exactly at the end of the file, on an EOF record, with as many records as
    // the header states. A stray tail shorter than 8 bytes ends the loop too, but fails the first
    // test.
    s.wellFormed = at == b.size() && type == kEmrEof && count == U32(b, kRecordsOffset);
    return s;
}

class ChartOutput : public ::testing::Test {
protected:
    // The size is fixed here because outputs asked for without a size fall back to it.
    ChartOutput() : chart("PEGraph") {
        chart.resize(800, 500);
        FillRecorderPage(chart);
    }
    // Declared before the chart, so the folder exists first and outlives it.
    ScratchDir dir;
    TPEGraph chart;
};

TEST_F(ChartOutput, BitmapsHaveExactlyThePixelSizeAsked) {
    const QSize sizes[] = {{1000, 641}, {1, 1}, {37, 2000}, {3000, 40}};
    for (QSize s : sizes) EXPECT_EQ(chart.Bitmap(s.width(), s.height()).size(), s);
    EXPECT_EQ(chart.Bitmap(0, 0).size(), QSize(800, 500)) << "no size: the size on the screen";
    EXPECT_TRUE(chart.Bitmap(kMaxBitmapSide + 1, 100).isNull()) << "an absurd size is refused";
}

TEST_F(ChartOutput, BitmapToFileWritesAWellFormedBmp) {
    chart.PEnarg1 = 640;
    chart.PEnarg2 = 411;
    chart.PEstrarg1 = dir.file("page.bmp");
    // The assignment itself runs the action, so width, height and file name must be set before it,
    // and the file can be read right after.
    chart.PEactions = gBmpToFile;
    const QByteArray b = ReadAll(dir.file("page.bmp"));
    // 54 bytes are the file header, 14, and the info header, 40; anything more is pixels. The
    // assertion also keeps the reads below within the data.
    ASSERT_GT(b.size(), 54);
    EXPECT_EQ(b.left(2), "BM");
    EXPECT_EQ(U32(b, kBmpFileSizeOffset), uint32_t(b.size()));
    EXPECT_EQ(I32(b, kBmpWidthOffset), 640);
    // A BMP stores a negative height when its rows run from the top down, and either order is
    // valid.
    EXPECT_EQ(std::abs(I32(b, kBmpHeightOffset)), 411);
    QImage back;
    ASSERT_TRUE(back.loadFromData(b, "BMP"));
    EXPECT_EQ(back.size(), QSize(640, 411));
}

TEST_F(ChartOutput, MetafileToFileWritesARealEmfOfTheSizeAsked) {
    // Metafile sizes are in hundredths of a millimetre, not pixels: this is 100 by 68.1 mm.
    chart.PEnarg1 = 10000;
    chart.PEnarg2 = 6810;
    chart.PEstrarg1 = dir.file("page.emf");
    chart.PEactions = gMetaToFile;
    const EmfSummary emf = ReadEmf(ReadAll(dir.file("page.emf")));
    ASSERT_TRUE(emf.wellFormed);
    EXPECT_EQ(emf.frame[0], 0);
    EXPECT_EQ(emf.frame[1], 0);
    EXPECT_EQ(emf.frame[2], 10000);
    EXPECT_EQ(emf.frame[3], 6810);
    EXPECT_GT(emf.records, 50u) << "the chart is drawn, not an empty picture";
    EXPECT_GT(emf.texts, 5) << "titles and axis texts are text records";
}

TEST_F(ChartOutput, MetafileFramesFollowEverySize) {
    const QSize sizes[] = {{2000, 1000}, {29700, 21000}, {500, 5000}};
    for (QSize s : sizes) {
        const EmfSummary emf = ReadEmf(chart.Metafile(s.width(), s.height()));
        // Asserted before the frame is looked at, since a file that fails may have left it at
        // zero.
        ASSERT_TRUE(emf.wellFormed) << s.width();
        EXPECT_EQ(emf.frame[2], s.width());
        EXPECT_EQ(emf.frame[3], s.height());
    }
    EXPECT_TRUE(ReadEmf(chart.Metafile(0, 0)).wellFormed) << "no size: the screen size";
    // Past the largest side the result is empty rather than a picture of another size.
    EXPECT_TRUE(chart.Metafile(kMaxMetafileSideHmm + 1, 100).isEmpty());
}

// A file action that cannot write its file writes nothing, says so in a box and goes on; a file
// there before stays as it was.
TEST_F(ChartOutput, FileActionsThatCannotWriteSaySoInABox) {
    ScriptedBoxes boxes;
    for (const char* name : {"old.bmp", "old.emf"}) {
        // The file is closed at the end of each round, so the old text is on the disk before an
        // action tries to replace it.
        QFile old(dir.file(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const struct {
        int action;
        int width;
        QString path;
        long long sizeLimit; // 0: none
    } cases[] = {
        {gBmpToFile, 100, "", 0},
        {gMetaToFile, 100, "", 0},
        {gBmpToFile, 1 << 30, dir.file("huge.bmp"), 0},
        {gMetaToFile, 1000, dir.file("missing/dir/x.emf"), 0},
        {gBmpToFile, 100, dir.file("missing/dir/x.bmp"), 0},
        {gBmpToFile, 100, dir.file("old.bmp"), 50}, // a full disk
        {gMetaToFile, 100, dir.file("old.emf"), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Forgets the boxes of the case before, so that the count below is for this action alone.
        BoxScript::Clear();
        chart.PEnarg1 = c.width;
        chart.PEnarg2 = 100;
        chart.PEstrarg1 = c.path;
        {
            // The limit is lifted when this block ends, before the file is read back. Cases with 0
            // leave it empty and run without one.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
            chart.PEactions = c.action;
        }
        if (c.sizeLimit > 0) {
            EXPECT_EQ(ReadAll(c.path), "old");
        } else if (!c.path.isEmpty()) {
            // An empty path is skipped, as there is no file to look for; its box must still
            // appear, with the empty name in quotes.
            EXPECT_FALSE(QFile::exists(c.path));
        }
        const auto shown = BoxScript::Shown();
        // One box exactly: silence would hide the failure. It is asserted because shown[0] is read
        // next.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, BoxIcon::Error);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\"%1\"").arg(c.path)));
    }
}

TEST_F(ChartOutput, ClipboardCarriesAMetafileWithAnImageBeside) {
    // Emptied first, so that what is found later was put there by the action and not by an earlier
    // test.
    QApplication::clipboard()->clear();
    chart.PEnarg1 = 10000;
    chart.PEnarg2 = 6810;
    chart.PEactions = gMetaToClip;
    // The object belongs to the clipboard and goes when the contents are replaced, so it is read
    // in full before the second action.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(kEmfMimeType));
    const EmfSummary emf = ReadEmf(data->data(kEmfMimeType));
    EXPECT_TRUE(emf.wellFormed);
    EXPECT_EQ(emf.frame[2], 10000);
    ASSERT_TRUE(data->hasImage());
    EXPECT_FALSE(qvariant_cast<QImage>(data->imageData()).isNull());

    chart.PEnarg1 = 320;
    chart.PEnarg2 = 200;
    chart.PEactions = gBmpToClip;
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(320, 200));
}

TEST_F(ChartOutput, MonochromeDrawsInBlackAndWhiteOnly) {
    chart.SubsetColors[0] = Qt::blue;
    chart.GraphBackColor = Qt::black;
    auto grey = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Equal red, green and blue is any grey, so shades between black and white pass as
                // well.
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
            }
        return true;
    };
    // The same chart must first show some colour; otherwise the check after the switch would prove
    // nothing.
    EXPECT_FALSE(grey(chart.Bitmap(400, 250)));
    chart.ViewingStyle = gMonochrome;
    // Applies the new viewing style before the next picture is made.
    chart.PEactions = gResetImage;
    const QImage mono = chart.Bitmap(400, 250);
    EXPECT_TRUE(grey(mono));
    // The middle of the picture is expected to be background. Setting the alpha bits leaves just
    // the colour to be compared.
    EXPECT_EQ(mono.pixel(200, 125) | 0xff000000, 0xffffffff) << "on white, not on the black of the screen";
}

// Sends what is printed to a PDF in the test's own folder and lets PrintScript answer the dialogs.
// The base class is built first, so the folder is there when the printer gets its file name.
class ChartPrint : public ChartOutput {
protected:
    ChartPrint() {
        PrintScript::Start();
        SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        SharedPrinter().setOutputFileName(dir.file("print.pdf"));
    }
    ~ChartPrint() override {
        PrintScript::Stop();
        // The printer outlives the test, so it must not keep a path into this test's folder.
        SharedPrinter().setOutputFileName(QString());
    }
};

TEST_F(ChartPrint, PrintWithoutDialogGoesToTheSharedPrinter) {
    chart.ViewingStyle = gMonochrome;
    chart.PEactions = gResetImage;
    chart.PEactions = gPrintGraph;
    // No dialog was asked for, so none may have been counted.
    EXPECT_EQ(PrintScript::Shown(), 0);
    EXPECT_TRUE(ReadAll(dir.file("print.pdf")).startsWith("%PDF"));
}

TEST_F(ChartPrint, PrintDialogPrintsOnlyWhenConfirmed) {
    // Answers are queued before the action, because the dialog takes its answer while the action
    // runs.
    PrintScript::Answer(false);
    chart.PEactions = gPrintDialog;
    EXPECT_EQ(PrintScript::Shown(), 1);
    EXPECT_FALSE(QFile::exists(dir.file("print.pdf")));

    PrintScript::Answer(true);
    chart.PEactions = gPrintDialog;
    // The count goes on from the cancelled dialog, so this is one more.
    EXPECT_EQ(PrintScript::Shown(), 2);
    EXPECT_TRUE(ReadAll(dir.file("print.pdf")).startsWith("%PDF"));
}

TEST_F(ChartPrint, PrinterSetupIsScriptedAndKeepsThePrinter) {
    PrintScript::Answer(false);
    // Takes the single queued answer, which leaves the queue empty for the next call.
    EXPECT_FALSE(RunPrinterSetupDialog(nullptr));
    EXPECT_TRUE(RunPrinterSetupDialog(nullptr)) << "an empty queue answers OK";
    EXPECT_EQ(PrintScript::Shown(), 2);
    EXPECT_EQ(SharedPrinter().outputFileName(), dir.file("print.pdf"));
}

// A printout that was cut off still has its beginning, so the end marker is what tells a whole
// one. PDF files may have a line break after the marker, hence the trimming.
bool WholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
}

TEST_F(ChartPrint, AFailedPrintoutSaysSoKeepsTheOldFileAndTheNextOneIsWhole) {
    ScriptedBoxes boxes;
    chart.PEactions = gPrintGraph;
    // Serves twice: its size sets the limit below, and its bytes show later that the file was not
    // touched.
    const QByteArray first = ReadAll(dir.file("print.pdf"));
    ASSERT_TRUE(WholePdf(first));
    {
        // Half the size of a whole printout, so writing starts well and fails on the way.
        FileSizeLimit full(first.size() / 2);
        chart.PEactions = gPrintGraph;
    }
    ASSERT_EQ(BoxScript::Shown().size(), 1u);
    EXPECT_EQ(BoxScript::Shown()[0].text, "The printout could not be made on " + dir.file("print.pdf") + ".");
    EXPECT_EQ(BoxScript::Shown()[0].icon, BoxIcon::Error);
    EXPECT_EQ(ReadAll(dir.file("print.pdf")), first) << "the old file stays as it was";

    SharedPrinter().setOutputFileName(dir.file("again.pdf"));
    chart.PEactions = gPrintGraph;
    EXPECT_TRUE(WholePdf(ReadAll(dir.file("again.pdf")))) << "the next printout starts clean";
    // Still the one box from the failure: a printout that succeeds adds none.
    EXPECT_EQ(BoxScript::Shown().size(), 1u);
}

TEST_F(ChartPrint, APrintoutThatGoesNowhereIsNeverSilent) {
    ScriptedBoxes boxes;
    SharedPrinter().setOutputFileName(QString()); // no printer installed and no file chosen
    chart.PEactions = gPrintGraph;
    SharedPrinter().setOutputFileName(dir.file("no/such/folder/print.pdf"));
    chart.PEactions = gPrintGraph;
    // Read after both attempts, so the boxes come in the order of the printouts: no file first,
    // then the folder that does not exist.
    const auto shown = BoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "Nothing was printed: no printer is chosen. Choose a printer or a PDF file in Printer "
              "Setup.");
    EXPECT_TRUE(shown[1].text.contains("no/such/folder/print.pdf"));
}

TEST_F(ChartPrint, ASeveralSheetPrintoutReportsItsFailureOnce) {
    ScriptedBoxes boxes;
    SharedPrinter().setOutputFileName(dir.file("no/such/folder/pages.pdf"));
    {
        // While the job lives, each gPrintGraph adds a sheet to the same printout. The printout
        // ends with the block, and that is when a failure is reported, once for the three sheets.
        TPrintJob job;
        for (int page = 0; page < 3; ++page) chart.PEactions = gPrintGraph;
        EXPECT_TRUE(BoxScript::Shown().empty()) << "not before the printout ends";
    }
    EXPECT_EQ(BoxScript::Shown().size(), 1u);

    SharedPrinter().setOutputFileName(dir.file("pages.pdf"));
    {
        TPrintJob job;
        for (int page = 0; page < 3; ++page) chart.PEactions = gPrintGraph;
    }
    const QByteArray pdf = ReadAll(dir.file("pages.pdf"));
    EXPECT_TRUE(WholePdf(pdf));
    // The character after "/Page" is part of each pattern, so that the "/Type /Pages" node of the
    // page tree is not counted as a sheet.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);
    // The box is the one from the failed job above; the good one adds nothing.
    EXPECT_EQ(BoxScript::Shown().size(), 1u);
}

TEST_F(ChartPrint, TheChartsOwnExportDialogRunsTheChosenOutput) {
    ExportScript::Start();
    TChartExportChoice choice;
    choice.metafile = false;
    choice.destination = TChartExportChoice::File;
    choice.width = 300;
    choice.height = 200;
    choice.fileName = dir.file("own.bmp");
    // The queue holds a choice and then a cancel, used up in that order by the two actions below.
    // The second dialog is counted but must write nothing.
    ExportScript::Answer(choice);
    ExportScript::Cancel();
    chart.PEactions = gExportDialog;
    chart.PEactions = gExportDialog;
    EXPECT_EQ(ExportScript::Shown(), 2);
    QImage image;
    ASSERT_TRUE(image.load(dir.file("own.bmp")));
    EXPECT_EQ(image.size(), QSize(300, 200));
    // Width and height from the dialog reach the output by another way than PEnarg1 and PEnarg2,
    // so values a window has set there survive.
    EXPECT_EQ(chart.PEnarg1, 0) << "the arguments of the window are left alone";
    ExportScript::Stop();
}

} // namespace
