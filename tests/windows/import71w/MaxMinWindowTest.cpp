// The 71w max/min window driven as a user drives it: its state when new, the records shown from a
// file, the cursor readout, clearing, closing, the line colours, export and print.
#include "MaxMinWindowFixture.h"

#include "platform/chart/ChartExportDialog.h"
#include "platform/chart/ChartPrinting.h"
#include "records/FixedText.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using namespace maxmin71w;

// The colour is read from the palette's WindowText role, the one a QLabel draws its plain text
// with, so a label can be compared directly with the chart's line colours.
QColor TextColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

TEST_F(MaxMinWindow, NewItShowsAnEmptyGridTwoHundredBlankPointsAndItsCommandsLocked) {
    EXPECT_EQ(form.objectName(), "FormImport");
    EXPECT_EQ(form.windowTitle(), "DataLogger");
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QStringList headers;
    // The headers are gathered in column order, so a missing, extra or moved column fails in one
    // comparison.
    for (int c = 0; c < Grid()->columnCount(); ++c) headers << Grid()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"No.", "Time", "Hi", "Lo"}));
    ExpectEmpty("new");
    // Points are numbered from 0, so 199 is the last of the two hundred blank ones. A blank label
    // is a single space and not an empty text.
    EXPECT_EQ(form.PEGraph->PointLabels.At(199), " ");
    EXPECT_EQ(form.PEGraph->ManualMaxY, 100.0);
    EXPECT_EQ(form.PEGraph->ManualMinY, 0.0);
    EXPECT_EQ(form.PEGraph->Subsets, 2);
    EXPECT_EQ(form.PEGraph->SubsetColors.At(0), QColor(Qt::red));
    EXPECT_EQ(form.PEGraph->SubsetColors.At(1), QColor(Qt::blue));
    EXPECT_EQ(TextColor(form.LabelHi), QColor(Qt::red));
    EXPECT_EQ(TextColor(form.LabelMin), QColor(Qt::blue));

    // The menus in their order, with the state of each item.
    QStringList file;
    // An action becomes one text, with "-" for a separator and " (off)" after a disabled item. One
    // list comparison then covers the wording, the order and the locked state together.
    for (QAction* a : form.miFile->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(file, QStringList({"&Open...", "Save &As... (off)", "-", "&Import data from DMM", "E&xport ... (off)",
                                 "-", "&Print this page ... (off)", "Printer Set&up...", "-", "E&xit"}));
    EXPECT_FALSE(form.miClearAll->isEnabled());
    EXPECT_FALSE(form.miUndoZooming->isEnabled());
    EXPECT_TRUE(form.miGraphLineColor->isEnabled());
    for (TSpeedButton* b : {form.sbtnSave, form.sbtnClear, form.sbtnExport}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(form.sbtnOpen->isEnabled());
    // Clear on an empty window asks nothing.
    form.sbtnClear->Click();
    // QAction::trigger does nothing on a disabled action. The menu item and the button are both
    // tried because they are two ways to the same question.
    form.miClearAll->trigger();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MaxMinWindow, RecordsShowTheirOverallMaximumAndMinimumAndTheYRange) {
    struct Case {
        const char* name;
        std::vector<float> maxima, minima;
        int maxIndex, minIndex;
        float yMax, yMin;
        bool extremesShown;
    };
    // The expected limits are 1.33 times a value: 10 gives 13.3 and -2 gives -2.66. A lowest value
    // above zero still puts the lower limit below zero, as in the tie row, where a minimum of 1
    // gives -1.33. In the zeros row the tie moves MaxIndex to record 1 while MinIndex stays at 0,
    // and the range is a fixed 1 to -1.
    const Case cases[] = {
        {"the worked example", {5, 10, 8}, {1, -2, 3}, 1, 1, 13.3f, -2.66f, true},
        {"one record leaves the panels empty", {5}, {1}, 0, 0, 1.33f, -1.33f, false},
        {"a tie goes to the later record", {4, 4, 2}, {1, 1, 3}, 1, 1, 5.32f, -1.33f, true},
        {"a value moves one index, not both", {1, 3}, {5, 4}, 1, 0, 6.65f, -6.65f, true},
        {"zeros give the range 1 to -1", {0, 0}, {0, 0}, 1, 0, 1.0f, -1.0f, true},
    };
    // The rows share one form, so a row also shows that nothing is left of the one before: the
    // single record of the second row has to replace the three of the first.
    for (const Case& c : cases) {
        OpenRecords(Records(c.maxima, c.minima));
        // A box here means the opening asked or complained. The test then ends before the indexes
        // below are used on a list that may not have been filled.
        ASSERT_TRUE(Boxes().empty()) << c.name;
        const auto n = static_cast<int>(c.maxima.size());
        EXPECT_EQ(form.ShownCount, n) << c.name;
        EXPECT_EQ(form.MaxIndex, c.maxIndex) << c.name;
        EXPECT_EQ(form.MinIndex, c.minIndex) << c.name;
        EXPECT_FLOAT_EQ(form.YMax, c.yMax) << c.name;
        EXPECT_FLOAT_EQ(form.YMin, c.yMin) << c.name;
        // The chart's limit is narrowed to float first, so it is compared with the float
        // expectation at float tolerance.
        EXPECT_FLOAT_EQ(static_cast<float>(form.PEGraph->ManualMaxY), c.yMax) << c.name;
        EXPECT_EQ(form.PEGraph->Points, n) << c.name;
        for (int i = 0; i < n; ++i) {
            // Subset 0 carries the maxima and subset 1 the minima, matching the red Hi line and
            // the blue Lo line of a new window. A swap of the two would show here.
            EXPECT_EQ(form.PEGraph->YData[0].At(i), c.maxima[static_cast<std::size_t>(i)]) << c.name;
            EXPECT_EQ(form.PEGraph->YData[1].At(i), c.minima[static_cast<std::size_t>(i)]) << c.name;
            EXPECT_EQ(Cell(i, 0), QString::number(i + 1)) << c.name;
        }
        EXPECT_EQ(Grid()->rowCount(), n + 1) << c.name << ": and one empty row";
        // The expected texts come from the loaded records themselves. What is tested is that the
        // panels show the records the two indexes name, whatever the texts look like.
        const auto& max = form.MaxMinList[static_cast<std::size_t>(c.maxIndex)].Max;
        const auto& min = form.MaxMinList[static_cast<std::size_t>(c.minIndex)].Min;
        EXPECT_EQ(Text("MaxDataPanel"), c.extremesShown ? QString::fromLatin1(max.DisplayStr) : "") << c.name;
        EXPECT_EQ(Text("MinDataPanel"), c.extremesShown ? QString::fromLatin1(min.DisplayStr) : "") << c.name;
        EXPECT_EQ(Text("MaxTimePanel"), c.extremesShown ? QString::fromLatin1(max.TimeStr) : "") << c.name;
        EXPECT_EQ(Text("MaxFuncPanel"), c.extremesShown ? "V" : "") << c.name;
        // An opened file puts the cursor on the record of the overall maximum.
        EXPECT_EQ(int(form.PEGraph->CursorPoint), c.maxIndex) << c.name;
        // The cursor readout is filled even for the row with one record, where the panels of the
        // overall extremes stay empty.
        EXPECT_EQ(Text("PnlHiReadingData"), QString::fromLatin1(max.DisplayStr)) << c.name;
        EXPECT_EQ(form.PEGraph->YAxisLabel, "Reading(V)") << c.name;
    }
}

TEST_F(MaxMinWindow, TheCursorReadoutFollowsTheChartCursorWithTheFontsOfEachCode) {
    // The three records have different function codes, shown as ohms, degrees C and amperes, so a
    // cursor step has to change the fonts and the axis label as well as the digits.
    std::vector<tagLoggRecord> records = {Record(12.34f, 10.5f, 128, "W"), Record(235, 230, 32, "C"),
                                          Record(1.5f, -1.5f, 0x201, "A")};
    // Only the maximum of the first record gets a prefix. Its Hi cell then reads "12.34K Ohm" and
    // its Lo cell "10.5 Ohm", which shows that the two sides take their prefixes separately.
    SetFixedText(records[0].Max.PrefixStr, "K");
    OpenRecords(records);
    EXPECT_EQ(Cell(0, 2), "12.34K Ohm");
    EXPECT_EQ(Cell(0, 3), "10.5 Ohm");
    EXPECT_EQ(Cell(1, 2), "235C");
    EXPECT_EQ(Cell(2, 3), "-1.5A");
    EXPECT_EQ(Cell(2, 1), "0:00'");

    form.PEGraph->setFocus();
    // Opening left the cursor on record 1, the one with the maximum of 235, so Home is a real
    // move. The key goes through the chart's own handling, as a user's would.
    QTest::keyClick(form.PEGraph, Qt::Key_Home);
    EXPECT_EQ(int(form.PEGraph->CursorPoint), 0);
    EXPECT_EQ(Text("PnlHiReadingData"), "12.34");
    EXPECT_EQ(Text("PnlHiReadingUnit"), "K");
    EXPECT_EQ(Text("PnlHiReadingFunc"), "W");
    EXPECT_EQ(form.PnlHiReadingFunc->font().family(), "Symbol"); // "W" shows as the ohm sign
    EXPECT_EQ(Text("PnlLowReadingData"), "10.5");
    EXPECT_EQ(form.PEGraph->YAxisLabel, "Reading(Ohm)");

    QTest::keyClick(form.PEGraph, Qt::Key_Right);
    EXPECT_EQ(Text("PnlHiReadingData"), "235");
    // For degrees the Symbol font moves from the function panel to the unit panel, and the two
    // texts are aligned towards opposite sides.
    EXPECT_EQ(form.PnlHiReadingUnit->font().family(), "Symbol");
    EXPECT_EQ(form.PnlHiReadingUnit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(form.PnlHiReadingFunc->font().family(), "Airal");
    EXPECT_EQ(form.PnlHiReadingFunc->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(form.PEGraph->YAxisLabel, "Reading(C)");

    QTest::keyClick(form.PEGraph, Qt::Key_End);
    EXPECT_EQ(Text("PnlLowReadingData"), "-1.5");
    // After the degrees record both the font and the centring must come back. A style that was set
    // for one code and not reset for the next would fail here.
    EXPECT_EQ(form.PnlHiReadingUnit->font().family(), "Airal");
    EXPECT_EQ(form.PnlHiReadingUnit->alignment(), Qt::AlignCenter);
    EXPECT_EQ(form.PEGraph->YAxisLabel, "Reading(A)");
    // The overall minimum is the ampere record's; the maximum the degrees'.
    EXPECT_EQ(Text("MinDataPanel"), "-1.5");
    // The cursor now stands on the ampere record, whose maximum is 1.5, yet the panel still reads
    // 235: the overall extremes do not follow the cursor.
    EXPECT_EQ(Text("MaxDataPanel"), "235");
    EXPECT_EQ(form.MaxFuncPanel->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(MaxMinWindow, ClearAsksFirstAndEmptiesTheWindow) {
    OpenRecords(Records({5, 10, 8}, {1, -2, 3}));
    EXPECT_TRUE(form.sbtnClear->isEnabled());
    EXPECT_TRUE(form.miUndoZooming->isEnabled());
    // The answer is set before the command, because the question is put and answered while
    // trigger() is still running.
    BoxScript::Answer(IDCANCEL);
    form.miClearAll->trigger();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Warning[W8002]");
    EXPECT_EQ(Boxes()[0].text, "Do you really want to clear the data in buffer ?");
    EXPECT_EQ(Boxes()[0].buttons, BoxButtons::OkCancel);
    EXPECT_EQ(Boxes()[0].defaultButton, IDCANCEL);
    EXPECT_EQ(form.MaxMinList.size(), 3u);

    BoxScript::Answer(IDOK);
    // The refusal went through the menu and the consent goes through the button, so both ways are
    // seen to ask.
    form.sbtnClear->Click();
    ExpectEmpty("cleared");
    // The Y limit returns from the 13.3 of the records to the 100 of a new window.
    EXPECT_EQ(form.PEGraph->ManualMaxY, 100.0);
}

TEST_F(MaxMinWindow, ClosingWithImportedRecordsAsksToSaveThem) {
    const auto pair = dump71w::Pair({1234}, {1000});
    const dump71w::Bytes data(pair.begin(), pair.end());
    Import(dump71w::Dump(1, 0, 0, data));
    ASSERT_EQ(form.MaxMinList.size(), 1u);
    // Boxes shown by the import are dropped, so the counts below start with the first attempt to
    // close.
    BoxScript::Clear();

    // Cancel keeps the window; Yes with a cancelled save dialog too.
    BoxScript::Answer(IDCANCEL);
    form.close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Warning[W8003]");
    EXPECT_EQ(Boxes()[0].text, "Buffer has data.\nDo you want to save the data to a file before exit ?");
    EXPECT_EQ(Boxes()[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(Boxes()[0].icon, BoxIcon::Question);
    EXPECT_EQ(Boxes()[0].defaultButton, IDCANCEL);
    BoxScript::Answer(IDYES);
    // Yes alone does not let the window go. With the save dialog cancelled the record is still
    // unsaved, so the window and its record both stay.
    FileDialogScript::Cancel();
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.MaxMinList.size(), 1u);

    // Shown modally, as the recorder shows it: Exit, No, and the records are gone.
    WhileModal(&form, [this] {
        BoxScript::Answer(IDNO);
        form.miExit->trigger();
    });
    form.ShowModal();
    EXPECT_FALSE(form.isVisible());
    // The three boxes are one for each attempt to close since the list was cleared: Cancel, Yes
    // and No.
    EXPECT_EQ(Boxes().size(), 3u);
    form.show();
    ExpectEmpty("shown again");

    // Yes and a save: the window closes, the file holds the record.
    Import(dump71w::Dump(1, 0, 0, data));
    BoxScript::Answer(IDYES);
    FileDialogScript::Answer(dir.file(QStringLiteral("kept.mmr")));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadAll(dir.file(QStringLiteral("kept.mmr"))).size(), 136);
}

TEST_F(MaxMinWindow, RecordsOfAFileCloseWithoutAQuestion) {
    OpenRecords(Records({5}, {1}));
    form.close();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(form.isVisible());
    // The form outlives its closing and is shown again, so the emptying has to happen on the way
    // and cannot be left to a destructor.
    form.show();
    ExpectEmpty("reopened");
}

TEST_F(MaxMinWindow, LineColoursStartFromTheChartAndDefaultIsRedAndBlue) {
    // This stands in for the colour dialog: it picks green and reports that the choice was
    // accepted.
    lineColors.ColorDialog1 = [](QColor& c) {
        c = Qt::green;
        return true;
    };
    // Default, then a green Hi line: OK takes both.
    WhileModal(&lineColors, [this] {
        EXPECT_EQ(lineColors.btnLineColor1->text(), "Hi Line Color");
        EXPECT_EQ(lineColors.btnLineColor2->text(), "Lo Line Color");
        EXPECT_EQ(lineColors.ShapeLineColor1->BrushColor(), QColor(Qt::red));
        // The second swatch is made yellow first. It started out blue, so without this step the
        // Default button would have nothing visible to undo.
        lineColors.ShapeLineColor2->SetBrushColor(Qt::yellow);
        lineColors.btnDefault->click();
        EXPECT_EQ(lineColors.ShapeLineColor2->BrushColor(), QColor(Qt::blue));
        // Green is picked after Default, so OK has to take one colour from the pick and one from
        // the defaults.
        lineColors.btnLineColor1->click();
        lineColors.OKBtn->click();
    });
    form.miGraphLineColor->trigger();
    EXPECT_EQ(form.PEGraph->SubsetColors.At(0), QColor(Qt::green));
    EXPECT_EQ(form.PEGraph->SubsetColors.At(1), QColor(Qt::blue));
    EXPECT_EQ(TextColor(form.LabelHi), QColor(Qt::green));
    EXPECT_EQ(TextColor(form.LabelMax), QColor(Qt::green));
    EXPECT_EQ(TextColor(form.LabelLo), QColor(Qt::blue));

    // The dialog opens with the chart's colours; Cancel changes nothing.
    WhileModal(&lineColors, [this] {
        EXPECT_EQ(lineColors.ShapeLineColor1->BrushColor(), QColor(Qt::green));
        // Yellow is put on the swatch and then abandoned with Cancel. The chart and its labels
        // must still be blue afterwards.
        lineColors.ShapeLineColor2->SetBrushColor(Qt::yellow);
        lineColors.CancelBtn->click();
    });
    form.miGraphLineColor->trigger();
    EXPECT_EQ(form.PEGraph->SubsetColors.At(1), QColor(Qt::blue));
    EXPECT_EQ(TextColor(form.LabelMin), QColor(Qt::blue));
}

TEST_F(MaxMinWindow, ExportIsTheChartsOwnAndPrintingGoesBackToColour) {
    OpenRecords(Records({5, 10}, {1, 2}));
    ExportScript::Start();
    ExportScript::Cancel();
    form.miExport->trigger();
    EXPECT_EQ(ExportScript::Shown(), 1);
    ExportScript::Stop();

    PrintScript::Start();
    PrintScript::Answer(false);
    form.miPrintThisPage->trigger();
    EXPECT_EQ(PrintScript::Shown(), 1);
    // The print was answered with false, and the chart must be in its colour style after that
    // answer too.
    EXPECT_EQ(form.PEGraph->ViewingStyle, gColor);
    PrintScript::Answer(false);
    form.miPrinterSetup->trigger();
    // The count runs on from the page print, so 2 means that the printer setup brought up one more
    // dialog.
    EXPECT_EQ(PrintScript::Shown(), 2);
    PrintScript::Stop();
}

} // namespace
