/*
 * Drives TExportChoices as a dialog would, choosing type, destination, scope, unit and size, then
 * reads back which controls are enabled and what they show. Each choice changes state that later
 * choices depend on, so the order of calls within a test matters. The free functions for size
 * checks, shortened names, page ranges and truncation are tested beside it.
 */
#include "recorder/ExportChoices.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a new object under the FollowFlag printer rule, where PrintScopeFixed decides
// the page scope buttons. The other rule, ThisPageOnly, is built directly in the printer test.
TExportChoices Recorder() {
    return TExportChoices(TPrinterScopeRule::FollowFlag);
}

} // namespace

// Starts from Text, whose destination is File, so the switch to the clipboard and the narrowing to
// one page are shown to come from choosing BitMap.
TEST(ExportChoices, BitMapAfterTextChecksClipBoardAndOnlyThisPage) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::Text);
    EXPECT_EQ(c.destination, TExportDestination::File);
    EXPECT_FALSE(c.clipBoardEnabled);
    EXPECT_FALSE(c.printerEnabled);
    EXPECT_TRUE(c.browseEnabled);
    EXPECT_FALSE(c.sizeVisible);
    EXPECT_TRUE(c.pageAllEnabled && c.thisPageEnabled && c.pageEnabled);
    EXPECT_EQ(c.scope, TPageScope::ThisPage);

    c.ChooseType(TExportType::BitMap);
    EXPECT_EQ(c.destination, TExportDestination::ClipBoard);
    EXPECT_FALSE(c.browseEnabled);
    EXPECT_FALSE(c.pageAllEnabled);
    EXPECT_TRUE(c.thisPageEnabled);
    EXPECT_FALSE(c.pageEnabled);
    EXPECT_FALSE(c.rangeEnabled);
    EXPECT_TRUE(c.sizeVisible);
    EXPECT_EQ(c.unit, TSizeUnit::Pixels);
    EXPECT_EQ(c.pixelsCaptionId, kPixelsId);
    EXPECT_EQ(c.unitCaptionId, kPixelsId);
    EXPECT_TRUE(c.pixelsEnabled);
    EXPECT_FALSE(c.millimetersEnabled || c.inchesEnabled || c.pointsEnabled);
    // A bitmap starts at 1000 by 681 pixels, the same proportions as the metafile's 100 by 68.1
    // mm.
    EXPECT_EQ(c.widthText, "1000");
    EXPECT_EQ(c.heightText, "681");
}

TEST(ExportChoices, MetaFileShowsMillimetresAndConvertsEachUnit) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::MetaFile);
    EXPECT_EQ(c.unit, TSizeUnit::Millimeters);
    EXPECT_EQ(c.pixelsCaptionId, kPixelsId);
    EXPECT_EQ(c.unitCaptionId, kUnitsId);
    EXPECT_FALSE(c.pixelsEnabled);
    EXPECT_EQ(c.widthText, "100");
    EXPECT_EQ(c.heightText, "68.1");
    // A metafile stores its size in hundredths of a millimetre, so 100 mm is 10000 and 68.1 mm is
    // 6810. The stored values are doubles, which is why they pass through TruncatedSize before the
    // comparison.
    EXPECT_EQ(TruncatedSize(c.ObjectWidth), 10000);
    EXPECT_EQ(TruncatedSize(c.ObjectHeight), 6810);

    // Changing the unit rewrites the texts from the stored size and leaves that size alone: 10000
    // / 2540 = 3.93700787401575 inches. Converting back from the rounded text instead could let
    // the size drift with each change.
    c.ChooseUnit(TSizeUnit::Inches);
    EXPECT_EQ(c.widthText, "3.93700787401575");
    EXPECT_EQ(c.heightText, "2.68110236220472");
    EXPECT_EQ(TruncatedSize(c.ObjectWidth), 10000);
    EXPECT_EQ(TruncatedSize(c.ObjectHeight), 6810);

    c.ChooseUnit(TSizeUnit::Points); // 72 points to the inch
    EXPECT_EQ(c.widthText, "283.464566929134");
    EXPECT_EQ(TruncatedSize(c.ObjectWidth), 10000);

    // An edit is read in the current unit: 72 points are one inch, stored as 2540.
    c.EditWidth("72");
    EXPECT_DOUBLE_EQ(c.ObjectWidth, 2540.0);
    c.ChooseUnit(TSizeUnit::Millimeters);
    c.EditHeight("50.5");
    EXPECT_EQ(TruncatedSize(c.ObjectHeight), 5050);
}

// The stored width stays at 1000 after a bad edit, so the size alone would look valid.
// CheckObjectSize must therefore report the unreadable text as well, until a number is typed
// again.
TEST(ExportChoices, ATextThatIsNotANumberKeepsTheStoredSizeAndBlocksTheExport) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::BitMap);
    EXPECT_EQ(CheckObjectSize(c), TSizeProblem::None);
    c.EditWidth("12x");
    EXPECT_DOUBLE_EQ(c.ObjectWidth, 1000.0);
    EXPECT_EQ(CheckObjectSize(c), TSizeProblem::NotANumber);
    c.EditWidth("500");
    EXPECT_DOUBLE_EQ(c.ObjectWidth, 500.0); // a bitmap stores pixels as typed
    EXPECT_EQ(CheckObjectSize(c), TSizeProblem::None);
}

TEST(ExportChoices, SizesOutsideTheLimitsAreRefused) {
    // The limits include their ends: 1000 mm passes and 1000.01 does not. For a bitmap 0.5 is
    // refused although it is above zero, since it holds no whole pixel.
    struct Case {
        TExportType type;
        const char* width;
        TSizeProblem expected;
    } const cases[] = {
        {TExportType::BitMap, "0", TSizeProblem::OutOfRange},
        {TExportType::BitMap, "-5", TSizeProblem::OutOfRange},
        {TExportType::BitMap, "0.5", TSizeProblem::OutOfRange},
        {TExportType::BitMap, "20000", TSizeProblem::None},
        {TExportType::BitMap, "20001", TSizeProblem::OutOfRange},
        {TExportType::MetaFile, "1000", TSizeProblem::None},
        {TExportType::MetaFile, "1000.01", TSizeProblem::OutOfRange},
        {TExportType::MetaFile, "0", TSizeProblem::OutOfRange},
    };
    for (const Case& k : cases) {
        TExportChoices c = Recorder();
        c.ChooseType(k.type);
        c.EditWidth(k.width);
        EXPECT_EQ(CheckObjectSize(c), k.expected) << k.width;
    }
    // A text export has no size field, so the size check finds no problem whatever the size.
    TExportChoices text = Recorder();
    text.ChooseType(TExportType::Text);
    EXPECT_EQ(CheckObjectSize(text), TSizeProblem::None);
    TExportChoices capped = Recorder();
    capped.ChooseType(TExportType::BitMap);
    // 17000 is below the default bitmap limit of 20000, so only the lower limit passed as the
    // second argument can refuse it.
    capped.EditWidth("17000");
    EXPECT_EQ(CheckObjectSize(capped, 16384), TSizeProblem::OutOfRange);
}

TEST(ExportChoices, PrinterScopeFollowsTheDialogsRule) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::BitMap);
    c.ChooseDestination(TExportDestination::Printer);
    EXPECT_TRUE(c.pageAllEnabled && c.thisPageEnabled && c.pageEnabled);
    EXPECT_EQ(c.scope, TPageScope::ThisPage);
    c.ChooseScope(TPageScope::Page);
    EXPECT_TRUE(c.rangeEnabled);

    // The flag takes effect when the printer is chosen, so the destination moves away and back to
    // run that rule again. With the flag set, no scope button stays enabled.
    c.PrintScopeFixed = true;
    c.ChooseDestination(TExportDestination::File);
    c.ChooseDestination(TExportDestination::Printer);
    EXPECT_FALSE(c.pageAllEnabled || c.thisPageEnabled || c.pageEnabled);

    // Under ThisPageOnly the scope is limited to the current page even though PrintScopeFixed was
    // not touched.
    TExportChoices fit(TPrinterScopeRule::ThisPageOnly);
    fit.ChooseType(TExportType::MetaFile);
    fit.ChooseDestination(TExportDestination::Printer);
    EXPECT_FALSE(fit.pageAllEnabled);
    EXPECT_TRUE(fit.thisPageEnabled);
    EXPECT_FALSE(fit.pageEnabled);
    EXPECT_EQ(fit.scope, TPageScope::ThisPage);
}

TEST(ExportChoices, PrinterKeepsTheFileNameAndClipBoardOrFileEmptyIt) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::BitMap);
    c.ChooseDestination(TExportDestination::File);
    c.SetFileName("/tmp/a.bmp");
    // Choosing the printer turns Browse off but keeps the name. The clipboard then empties both
    // the saved name and the shown one, so the two stay in step.
    c.ChooseDestination(TExportDestination::Printer);
    EXPECT_EQ(c.save.fileName, "/tmp/a.bmp");
    EXPECT_FALSE(c.browseEnabled);
    c.ChooseDestination(TExportDestination::ClipBoard);
    EXPECT_TRUE(c.save.fileName.isEmpty());
    EXPECT_TRUE(c.shownFileName.isEmpty());
}

TEST(ExportChoices, ChoosingTheCheckedTypeAgainRunsNoRule) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::Text);
    c.SetFileName("/tmp/x.csv");
    // Scope and file name are both set after the first choice, so a rule that ran again and reset
    // either would be noticed.
    c.ChooseScope(TPageScope::AllPages);
    c.ChooseType(TExportType::Text);
    EXPECT_EQ(c.save.fileName, "/tmp/x.csv");
    EXPECT_EQ(c.scope, TPageScope::AllPages);
}

TEST(ExportChoices, BrowsePreparesByTypeAndCancelKeepsTheShownName) {
    TExportChoices c = Recorder();
    c.ChooseType(TExportType::Text);
    // PrepareBrowse returns the settings for the dialog, and BrowseDone later takes its outcome: a
    // path, or nullopt for cancel. The extension and filter depend on the type chosen before.
    TSaveSettings s = c.PrepareBrowse();
    EXPECT_EQ(s.defaultExt, "csv");
    EXPECT_EQ(s.filter, "CSV files(*.csv)|*.csv");
    EXPECT_EQ(s.fileName, "Untitled");
    c.BrowseDone(QStringLiteral("/home/u/data.csv"));
    EXPECT_EQ(c.shownFileName, "/home/u/data.csv");

    c.ChooseType(TExportType::MetaFile);
    s = c.PrepareBrowse();
    EXPECT_EQ(s.defaultExt, "emf");
    EXPECT_TRUE(s.filter.startsWith("All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles"));
    c.BrowseDone(QStringLiteral("/home/u/pic.emf"));
    // The dialog is offered Untitled again although a file was already picked. That proposal must
    // not replace the accepted name, because the cancel that follows has to leave pic.emf in
    // place.
    EXPECT_EQ(c.PrepareBrowse().fileName, "Untitled");
    c.BrowseDone(std::nullopt);
    EXPECT_EQ(c.save.fileName, "/home/u/pic.emf") << "a cancelled Browse keeps the previous name";
    EXPECT_EQ(c.shownFileName, "/home/u/pic.emf");

    c.ChooseType(TExportType::BitMap);
    EXPECT_EQ(c.PrepareBrowse().defaultExt, "bmp");

    // Without a chosen type there is nothing to prepare, so the settings already in save come
    // back, including the file name.
    TExportChoices none = Recorder();
    none.save = {"x", "X|*.x", "keep"};
    EXPECT_EQ(none.PrepareBrowse().fileName, "keep");
}

TEST(ExportChoices, LongFileNamesAreShortenedToHeadAndTail) {
    // Thirty characters is the longest name shown whole. A longer one keeps its first 3 and last
    // 24 around three dots, 3 + 3 + 24 = 30, so the file name end stays readable.
    const QString thirty(30, QLatin1Char('a'));
    EXPECT_EQ(ShortFileName(thirty), thirty);
    const QString forty =
        QStringLiteral("/ab") + QString(13, QLatin1Char('m')) + QStringLiteral("abcdefghijklmnopqrstuvwx");
    ASSERT_EQ(forty.size(), 40);
    EXPECT_EQ(ShortFileName(forty), QStringLiteral("/ab...abcdefghijklmnopqrstuvwx"));
    EXPECT_EQ(ShortFileName(QString(31, QLatin1Char('z'))).size(), 30);
}

// A range is cut to the pages that exist; one beside them holds none, never a page not asked for.
TEST(ExportChoices, PageRangesAreCutToThePagesThatExist) {
    // Pages count from 1. A range of -4 to 9 over 3 pages becomes 1 to 3, while 5 to 7 becomes
    // empty and is not pulled back to page 3. A reversed range and a count of zero are empty too.
    struct Case {
        int from, to, count;
        std::optional<std::pair<int, int>> expected; // none: no page
    } const cases[] = {
        {1, 3, 3, std::pair{1, 3}}, {0, 2, 3, std::pair{1, 2}}, {-4, 9, 3, std::pair{1, 3}},
        {2, 2, 3, std::pair{2, 2}}, {2, 7, 3, std::pair{2, 3}}, {5, 7, 3, std::nullopt},
        {3, 2, 3, std::nullopt},    {0, 0, 1, std::nullopt},    {-5, -1, 4, std::nullopt},
        {1, 1, 0, std::nullopt},
    };
    for (const Case& k : cases) {
        const TPageRange r = PagesWithin(k.from, k.to, k.count);
        // Stops on a mismatch, so first and last are compared only when both sides hold a range.
        ASSERT_EQ(!r.Empty(), k.expected.has_value()) << k.from << ".." << k.to << " of " << k.count;
        if (k.expected) {
            EXPECT_EQ(r.first, k.expected->first);
            EXPECT_EQ(r.last, k.expected->second);
        }
    }
}

// A value a rounding error below a whole number moves up to it, while a real fraction is dropped
// towards zero, so -3.7 gives -3. 1e300 stops at the largest int, because converting a double
// outside the int range is undefined.
TEST(ExportChoices, TruncationDropsConversionNoiseOnly) {
    EXPECT_EQ(TruncatedSize(6809.999999999999), 6810);
    EXPECT_EQ(TruncatedSize(1234.56), 1234);
    EXPECT_EQ(TruncatedSize(-3.7), -3);
    EXPECT_EQ(TruncatedSize(1e300), 2147483647);
}
