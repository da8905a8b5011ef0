#pragma once
// The choices of the export dialogs and the rules that tie them together: what a type, destination,
// page scope or size unit enables, checks and resets, and how the object size is shown and stored.
// The dialog windows mirror this state into their controls; nothing here touches a widget.
#include <QString>
#include <optional>

enum class TExportType { None, MetaFile, BitMap, Text };
enum class TExportDestination { None, ClipBoard, File, Printer };
enum class TPageScope { None, AllPages, ThisPage, Page };
enum class TSizeUnit { None, Pixels, Millimeters, Inches, Points };

// What choosing the printer does to the page scope.
enum class TPrinterScopeRule {
    FollowFlag,   // the recorder's dialog: selectable unless PrintScopeFixed is set
    ThisPageOnly, // the graph viewer's dialog: only This Page
};

// String ids of the captions the rules switch.
constexpr int kNoSpecificSizeId = 323;
constexpr int kPixelsId = 324;
constexpr int kUnitsId = 330;

// Sizes a type resets to: pixels for a bitmap, hundredths of a millimetre (100 x 68.1 mm) for a metafile.
constexpr double kBitmapWidth = 1000.0;
constexpr double kBitmapHeight = 681.0;
constexpr double kMetafileWidth = 10000.0;
constexpr double kMetafileHeight = 6810.0;

// Largest object sizes accepted: 20000 pixels, 1 metre.
constexpr int kMaxObjectPixels = 20000;
constexpr int kMaxObjectHmm = 100000;

struct TSaveSettings {
    QString defaultExt;
    QString filter;
    QString fileName;
};

class TExportChoices {
public:
    // textFileScope: the page scope that the File destination of a text export checks.
    explicit TExportChoices(TPrinterScopeRule rule, TPageScope textFileScope = TPageScope::ThisPage)
        : rule_(rule), textFileScope_(textFileScope) {}

    // The user's (or a caller's) check of a button; the rules run only when the choice changes.
    void ChooseType(TExportType type);
    void ChooseDestination(TExportDestination destination);
    void ChooseScope(TPageScope scope);
    void ChooseUnit(TSizeUnit unit);
    // A new text in the width or height edit.
    void EditWidth(const QString& text);
    void EditHeight(const QString& text);

    // Browse: the save dialog's settings for the checked type, offering the name "Untitled" (with no type
    // checked, the settings and name as they were); then the user's answer, nullopt when cancelled,
    // which leaves the previous file name in place.
    TSaveSettings PrepareBrowse();
    void BrowseDone(const std::optional<QString>& chosen);
    // A caller's preset of the export file name, shown as Browse would show it.
    void SetFileName(const QString& name);

    TExportType type = TExportType::None;
    TExportDestination destination = TExportDestination::None;
    TPageScope scope = TPageScope::None;
    TSizeUnit unit = TSizeUnit::None;
    bool PrintScopeFixed = false;

    bool clipBoardEnabled = true, fileEnabled = true, printerEnabled = true, browseEnabled = true;
    bool pageAllEnabled = true, thisPageEnabled = true, pageEnabled = true;
    bool rangeEnabled = true; // lblFrom, editPageFrom, lblTo, editPageTo
    bool sizeVisible = true;
    bool pixelsEnabled = true, millimetersEnabled = true, inchesEnabled = true, pointsEnabled = true;
    int pixelsCaptionId = kNoSpecificSizeId;
    int unitCaptionId = kUnitsId;

    // Pixels for a bitmap, hundredths of a millimetre otherwise.
    double ObjectWidth = 0.0;
    double ObjectHeight = 0.0;
    QString widthText, heightText;
    bool widthValid = true, heightValid = true; // the edits hold numbers

    TSaveSettings save;    // the save dialog's settings; save.fileName is the export file
    QString shownFileName; // stxFileName

private:
    void TypeRules();
    void DestinationRules();
    void ScopeRules();
    void UnitRules();
    void CheckDestination(TExportDestination d);
    void CheckScope(TPageScope s);
    void CheckUnit(TSizeUnit u);
    double Stored(double shown) const;

    TPrinterScopeRule rule_;
    TPageScope textFileScope_;
};

// The edits' text of a stored size in unit.
double ShownSize(double stored, TSizeUnit unit);
// The file name as the dialog shows it: whole up to 30 characters, else the first 3, "..." and the last 24.
QString ShortFileName(const QString& name);
// A stored size as the whole number the chart takes: toward zero, after dropping the rounding noise
// of the decimal conversions (68.1 mm is 6810, not 6809).
int TruncatedSize(double value);

enum class TSizeProblem { None, NotANumber, OutOfRange };
// Whether a graphic export may go ahead with these choices; maxPixels caps a bitmap's side.
TSizeProblem CheckObjectSize(const TExportChoices& choices, int maxPixels = kMaxObjectPixels);

// The pages of a From-To range that exist: its intersection with 1..pageCount, empty when the two
// have no page in common (From after To, or the range beside the pages).
struct TPageRange {
    int first;
    int last;
    bool Empty() const { return first > last; }
};
TPageRange PagesWithin(int from, int to, int pageCount);
