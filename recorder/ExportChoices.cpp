/*
 * Holds the export dialogs' rules as plain state, in a cascade from type to destination to page
 * scope, and from type to size unit. The Choose methods are the entry points and stop when nothing
 * changes; the Check methods store a value and run its rules unconditionally, which is how one
 * rule resets the next. Sizes are kept in one stored measure, and the edit texts are derived from
 * it or parsed back into it. CheckObjectSize judges the outcome before an export, using the
 * validity flags that the Edit methods leave behind.
 */
#include "recorder/ExportChoices.h"

#include "platform/ui/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHmmPerMillimetre = 100.0;
constexpr double kHmmPerInch = 2540.0;
constexpr double kPointsPerInch = 72.0;
constexpr int kShortNameLimit = 30;
constexpr int kShortNameHead = 3;
constexpr int kShortNameTail = 24;
constexpr double kSizeNoise = 1e6; // sizes are rounded to millionths before truncation

const char kUntitled[] = "Untitled";
const char kCsvExt[] = "csv";
const char kCsvFilter[] = "CSV files(*.csv)|*.csv";
const char kBmpExt[] = "bmp";
const char kBmpFilter[] = "Bitmaps (*.bmp)|*.bmp";
const char kEmfExt[] = "emf";
const char kEmfFilter[] =
    "All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

} // namespace

// Stored metafile sizes are hundredths of a millimetre: 10000 shows as 100 mm, about 3.937 inches
// or about 283.46 points. Pixels pass unchanged.
double ShownSize(double stored, TSizeUnit unit) {
    switch (unit) {
    case TSizeUnit::Millimeters:
        return stored / kHmmPerMillimetre;
    case TSizeUnit::Inches:
        return stored / kHmmPerInch;
    case TSizeUnit::Points:
        return stored * kPointsPerInch / kHmmPerInch;
    case TSizeUnit::None:
    case TSizeUnit::Pixels:
        break;
    }
    return stored;
}

// The inverse of ShownSize, except that a bitmap's size counts as pixels whatever the unit is.
double TExportChoices::Stored(double shown) const {
    if (type == TExportType::BitMap) return shown;
    switch (unit) {
    case TSizeUnit::Millimeters:
        return shown * kHmmPerMillimetre;
    case TSizeUnit::Inches:
        return shown * kHmmPerInch;
    case TSizeUnit::Points:
        return shown * kHmmPerInch / kPointsPerInch;
    case TSizeUnit::None:
    case TSizeUnit::Pixels:
        break;
    }
    return shown;
}

// Checking the same type again must not run the rules, as they would reset the destination, the
// file name and the size.
void TExportChoices::ChooseType(TExportType t) {
    if (t == type) return;
    type = t;
    TypeRules();
}

void TExportChoices::ChooseDestination(TExportDestination d) {
    if (d != destination) CheckDestination(d);
}

void TExportChoices::ChooseScope(TPageScope s) {
    if (s != scope) CheckScope(s);
}

void TExportChoices::ChooseUnit(TSizeUnit u) {
    if (u != unit) CheckUnit(u);
}

// Runs the rules even if d is already set. A change from bitmap to metafile checks ClipBoard again
// and still has to clear the file name and reset the scope.
void TExportChoices::CheckDestination(TExportDestination d) {
    destination = d;
    DestinationRules();
}

void TExportChoices::CheckScope(TPageScope s) {
    scope = s;
    ScopeRules();
}

void TExportChoices::CheckUnit(TSizeUnit u) {
    unit = u;
    UnitRules();
}

// The type must be stored before this runs, because DestinationRules and Stored read it. In the
// graphic cases the sizes are set before CheckUnit, which builds the edit texts from them.
void TExportChoices::TypeRules() {
    switch (type) {
    case TExportType::Text:
        clipBoardEnabled = false;
        fileEnabled = true;
        printerEnabled = false;
        CheckDestination(TExportDestination::File);
        sizeVisible = false;
        break;
    case TExportType::BitMap:
        clipBoardEnabled = fileEnabled = printerEnabled = true;
        CheckDestination(TExportDestination::ClipBoard);
        sizeVisible = true;
        pixelsCaptionId = unitCaptionId = kPixelsId;
        pixelsEnabled = true;
        millimetersEnabled = inchesEnabled = pointsEnabled = false;
        ObjectWidth = kBitmapWidth;
        ObjectHeight = kBitmapHeight;
        CheckUnit(TSizeUnit::Pixels);
        break;
    case TExportType::MetaFile:
        clipBoardEnabled = fileEnabled = printerEnabled = true;
        CheckDestination(TExportDestination::ClipBoard);
        sizeVisible = true;
        pixelsCaptionId = kPixelsId;
        unitCaptionId = kUnitsId;
        pixelsEnabled = false;
        millimetersEnabled = inchesEnabled = pointsEnabled = true;
        ObjectWidth = kMetafileWidth;
        ObjectHeight = kMetafileHeight;
        // Turns the stored 10000 and 6810 into the texts for 100 and 68.1.
        CheckUnit(TSizeUnit::Millimeters);
        break;
    case TExportType::None:
        break;
    }
}

void TExportChoices::DestinationRules() {
    const bool text = type == TExportType::Text;
    switch (destination) {
    case TExportDestination::ClipBoard:
    case TExportDestination::File:
        // Any file name is dropped here, so a preset name has to be given after the type and
        // destination are chosen.
        save.fileName.clear();
        shownFileName.clear();
        browseEnabled = destination == TExportDestination::File;
        if (text) {
            if (destination == TExportDestination::File) {
                pageAllEnabled = thisPageEnabled = pageEnabled = true;
                CheckScope(textFileScope_);
            }
        } else {
            // A graphic export covers one page only, whether it goes to the clipboard or to a
            // file.
            pageAllEnabled = pageEnabled = false;
            thisPageEnabled = true;
            CheckScope(TPageScope::ThisPage);
        }
        break;
    case TExportDestination::Printer:
        browseEnabled = false;
        if (rule_ == TPrinterScopeRule::ThisPageOnly) {
            pageAllEnabled = pageEnabled = false;
            thisPageEnabled = true;
            CheckScope(TPageScope::ThisPage);
        } else {
            // The scope itself stays as it was; with PrintScopeFixed set, all three buttons are
            // disabled and the current scope is frozen.
            pageAllEnabled = thisPageEnabled = pageEnabled = !PrintScopeFixed;
        }
        break;
    case TExportDestination::None:
        break;
    }
}

void TExportChoices::ScopeRules() {
    rangeEnabled = scope == TPageScope::Page;
}

// Goes through the Edit methods, so the new text is parsed back at once: the validity flags are
// renewed and any rounding in the text enters the stored size.
void TExportChoices::UnitRules() {
    EditWidth(FloatToStr(ShownSize(ObjectWidth, unit)));
    EditHeight(FloatToStr(ShownSize(ObjectHeight, unit)));
}

// A text that is no number is kept as typed but leaves the last good size in place. A later change
// of unit rebuilds the text from that size.
void TExportChoices::EditWidth(const QString& text) {
    widthText = text;
    const auto value = ParseFloat(text);
    widthValid = value.has_value();
    if (value) ObjectWidth = Stored(*value);
}

void TExportChoices::EditHeight(const QString& text) {
    heightText = text;
    const auto value = ParseFloat(text);
    heightValid = value.has_value();
    if (value) ObjectHeight = Stored(*value);
}

TSaveSettings TExportChoices::PrepareBrowse() {
    switch (type) {
    case TExportType::Text:
        // The extension and filter are stored in save for good, whereas the offered name is only
        // in the returned copy.
        save.defaultExt = kCsvExt;
        save.filter = kCsvFilter;
        break;
    case TExportType::BitMap:
        save.defaultExt = kBmpExt;
        save.filter = kBmpFilter;
        break;
    case TExportType::MetaFile:
        save.defaultExt = kEmfExt;
        save.filter = kEmfFilter;
        break;
    case TExportType::None:
        return save; // the dialog keeps its settings and name
    }
    // The dialog offers "Untitled"; the export file stays as it was until the user confirms a name.
    return {save.defaultExt, save.filter, QString::fromLatin1(kUntitled)};
}

void TExportChoices::BrowseDone(const std::optional<QString>& chosen) {
    if (!chosen) return; // cancelled: the previous file name and its display stay
    save.fileName = *chosen;
    shownFileName = ShortFileName(*chosen);
}

void TExportChoices::SetFileName(const QString& name) {
    save.fileName = name;
    shownFileName = ShortFileName(name);
}

QString ShortFileName(const QString& name) {
    if (name.size() <= kShortNameLimit) return name;
    // 3 + 3 + 24 characters give exactly the limit of 30, so a shortened name is never longer than
    // a whole one.
    return name.left(kShortNameHead) + QStringLiteral("...") + name.right(kShortNameTail);
}

// Infinity and NaN become 0, which CheckObjectSize refuses. The clamp comes before the cast
// because converting a double outside the int range is undefined.
int TruncatedSize(double value) {
    if (!std::isfinite(value)) return 0;
    const double clean = std::round(value * kSizeNoise) / kSizeNoise;
    const double limited = std::clamp(std::trunc(clean), -2147483648.0, 2147483647.0);
    return static_cast<int>(limited);
}

// The validity flags are tested first, since after a bad text the stored size is still the last
// good one and would pass. Truncation happens before the range test, so 0.5 counts as 0 and is
// refused.
TSizeProblem CheckObjectSize(const TExportChoices& choices, int maxPixels) {
    if (choices.type != TExportType::BitMap && choices.type != TExportType::MetaFile)
        return TSizeProblem::None;
    if (!choices.widthValid || !choices.heightValid) return TSizeProblem::NotANumber;
    const int limit =
        choices.type == TExportType::BitMap ? std::min(maxPixels, kMaxObjectPixels) : kMaxObjectHmm;
    const int w = TruncatedSize(choices.ObjectWidth);
    const int h = TruncatedSize(choices.ObjectHeight);
    if (w <= 0 || h <= 0 || w > limit || h > limit) return TSizeProblem::OutOfRange;
    return TSizeProblem::None;
}

// With 5 pages, 3 to 9 gives 3..5, and 7 to 9 gives 7..5, which is empty. A pageCount of 0 is
// empty for any range.
TPageRange PagesWithin(int from, int to, int pageCount) {
    return {std::max(from, 1), std::min(to, pageCount)};
}
