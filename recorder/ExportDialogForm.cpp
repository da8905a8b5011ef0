/*
 * Puts the export choices on screen and feeds the user's actions back into them. A control's
 * signal reaches its handler, which goes through Handle: the rule changes choices_, then Apply
 * writes the whole state to the controls. Apply changes radio buttons and edits with their signals
 * blocked, so a rule's own changes do not start further rules. Browse and Export add the save
 * dialog and the final size check. Construction has a fixed order: Build makes the widgets,
 * Connect wires them, and FormCreate sets the captions and shows the first state.
 */
#include "recorder/ExportDialogForm.h"

#include "platform/chart/ChartOutput.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/TextFit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

constexpr int kClientWidth = 433;
constexpr int kClientHeight = 370;
const char kFormFont[] = "MS Sans Serif";
constexpr int kFormFontPoints = 8;
constexpr int kFileNameFontPoints = 10;
constexpr int kNotANumberId = 9007;
constexpr int kSizeOutOfRangeId = 9019;

constexpr int kCaptionId = 107;
constexpr int kExportId = 307;
constexpr int kMetaFileId = 308;
constexpr int kBitMapId = 309;
constexpr int kTextId = 310;
constexpr int kDestinationId = 311;
constexpr int kClipBoardId = 312;
constexpr int kFileId = 313;
constexpr int kBrowseId = 314;
constexpr int kPrinterId = 315;
constexpr int kPageScopeId = 316;
constexpr int kAllPagesId = 317;
constexpr int kThisPageId = 318;
constexpr int kPageId = 319;
constexpr int kFromId = 320;
constexpr int kToId = 321;
constexpr int kObjectSizeId = 322;
constexpr int kMillimetersId = 325;
constexpr int kInchesId = 326;
constexpr int kPointsId = 327;
constexpr int kWidthId = 328;
constexpr int kSlashId = 329;
constexpr int kCancelId = 331;

// The position is relative to parent, which also owns and deletes the widget.
template <typename W> W* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Sets no size, because the caption is not known yet; FormCreate fits the labels once their texts
// are loaded.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    return label;
}

// Checks a radio button without running its handler (the rules already ran).
void Check(QRadioButton* button, bool wanted) {
    // Only ever checks, never unchecks: Qt clears the other buttons under the same parent. Those
    // still emit toggled(false), which the handlers in Connect ignore. While a choice is None, no
    // button of its group is touched.
    if (!wanted || button->isChecked()) return;
    const QSignalBlocker block(button);
    button->setChecked(true);
}

// An equal text is left alone because setText would move the cursor to the end, and Apply runs
// after each change the user types.
void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text) return;
    const QSignalBlocker block(edit);
    edit->setText(text);
}

} // namespace

TExportDialogForm::TExportDialogForm(const QString& name, TPrinterScopeRule rule, QWidget* parent,
                                     TPageScope textFileScope)
    : TForm(name, parent), choices_(rule, textFileScope) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QString::fromLatin1(kFormFont), kFormFontPoints));
    setFixedSize(kClientWidth, kClientHeight);
    Build();
    Connect();
    FormCreate();
}

// Each group box is the parent of its radio buttons, which makes type, destination, page scope and
// unit four separate exclusive sets. Positions inside a box count from the box's corner: rbtnFile
// at 24, 52 in a box at 8, 56 lies at 32, 108 on the form.
void TExportDialogForm::Build() {
    gbExportType = Make<QGroupBox>(this, "gbExportType", 8, 8, 417, 41);
    rbtnMetaFile = Make<QRadioButton>(gbExportType, "rbtnMetaFile", 24, 16, 89, 17);
    rbtnBitMap = Make<QRadioButton>(gbExportType, "rbtnBitMap", 144, 16, 89, 17);
    rbtnText = Make<QRadioButton>(gbExportType, "rbtnText", 272, 16, 129, 17);

    gbExportDestination = Make<QGroupBox>(this, "gbExportDestination", 8, 56, 417, 105);
    rbtnClipBoard = Make<QRadioButton>(gbExportDestination, "rbtnClipBoard", 24, 24, 113, 17);
    rbtnFile = Make<QRadioButton>(gbExportDestination, "rbtnFile", 24, 52, 65, 17);
    btnBrowse = Make<QPushButton>(gbExportDestination, "btnBrowse", 112, 48, 65, 25);
    stxFileName = Make<QLabel>(gbExportDestination, "stxFileName", 184, 52, 217, 20);
    stxFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stxFileName->setFont(QFont(QString::fromLatin1(kFormFont), kFileNameFontPoints));
    rbtnPrinter = Make<QRadioButton>(gbExportDestination, "rbtnPrinter", 24, 80, 113, 22);

    gbPageScope = Make<QGroupBox>(this, "gbPageScope", 8, 168, 417, 97);
    rbtnPageAll = Make<QRadioButton>(gbPageScope, "rbtnPageAll", 24, 24, 89, 17);
    rbtnThisPage = Make<QRadioButton>(gbPageScope, "rbtnThisPage", 24, 48, 113, 17);
    rbtnPage = Make<QRadioButton>(gbPageScope, "rbtnPage", 24, 72, 73, 17);
    lblFrom = MakeLabel(gbPageScope, "lblFrom", 112, 72);
    editPageFrom = Make<QLineEdit>(gbPageScope, "editPageFrom", 152, 72, 89, 21);
    lblTo = MakeLabel(gbPageScope, "lblTo", 248, 72);
    editPageTo = Make<QLineEdit>(gbPageScope, "editPageTo", 280, 72, 105, 21);

    gbObjectSize = Make<QGroupBox>(this, "gbObjectSize", 8, 280, 329, 81);
    rbtnPixels = Make<QRadioButton>(gbObjectSize, "rbtnPixels", 8, 16, 121, 17);
    rbtnMillimeters = Make<QRadioButton>(gbObjectSize, "rbtnMillimeters", 128, 16, 73, 17);
    rbtnInches = Make<QRadioButton>(gbObjectSize, "rbtnInches", 208, 16, 57, 17);
    rbtnPoints = Make<QRadioButton>(gbObjectSize, "rbtnPoints", 272, 16, 49, 17);
    lblWidth = MakeLabel(gbObjectSize, "lblWidth", 8, 48);
    editWidth = Make<QLineEdit>(gbObjectSize, "editWidth", 56, 48, 81, 21);
    lblSlash = MakeLabel(gbObjectSize, "lblSlash", 144, 48);
    editHigh = Make<QLineEdit>(gbObjectSize, "editHigh", 192, 48, 73, 21);
    lblUnit = MakeLabel(gbObjectSize, "lblUnit", 272, 48);

    btnExport = Make<QPushButton>(this, "btnExport", 352, 288, 75, 25);
    btnCancel = Make<QPushButton>(this, "btnCancel", 352, 328, 75, 25);
    SetDefaultButton(btnExport);
    SetCancelButton(btnCancel);
}

// Listens to toggled rather than clicked, so a button checked by calling code runs the rules just
// as a user's click does.
void TExportDialogForm::Connect() {
    const auto onCheck = [this](QRadioButton* button, void (TExportDialogForm::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            // A change of choice toggles two buttons, the old one off and the new one on; only the
            // new one may run its rule.
            if (checked) (this->*handler)();
        });
    };
    onCheck(rbtnText, &TExportDialogForm::rbtnTextClick);
    onCheck(rbtnBitMap, &TExportDialogForm::rbtnBitMapClick);
    onCheck(rbtnMetaFile, &TExportDialogForm::rbtnMetaFileClick);
    onCheck(rbtnClipBoard, &TExportDialogForm::rbtnClipBoardClick);
    onCheck(rbtnFile, &TExportDialogForm::rbtnFileClick);
    onCheck(rbtnPrinter, &TExportDialogForm::rbtnPrinterClick);
    onCheck(rbtnPageAll, &TExportDialogForm::rbtnPageAllClick);
    onCheck(rbtnThisPage, &TExportDialogForm::rbtnThisPageClick);
    onCheck(rbtnPage, &TExportDialogForm::rbtnPageClick);
    onCheck(rbtnPixels, &TExportDialogForm::rbtnPixelsClick);
    onCheck(rbtnMillimeters, &TExportDialogForm::rbtnMillimetersClick);
    onCheck(rbtnInches, &TExportDialogForm::rbtnInchesClick);
    onCheck(rbtnPoints, &TExportDialogForm::rbtnPointsClick);
    // textChanged fires for setText as well as for typing, so SetText has to block it, or Apply
    // would start a second round of rules.
    connect(editWidth, &QLineEdit::textChanged, this, [this] { editWidthChange(); });
    connect(editHigh, &QLineEdit::textChanged, this, [this] { editHighChange(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TExportDialogForm::FormCreate() {
    setWindowTitle(LoadStr(kCaptionId));
    gbExportType->setTitle(LoadStr(kExportId));
    rbtnMetaFile->setText(LoadStr(kMetaFileId));
    rbtnBitMap->setText(LoadStr(kBitMapId));
    rbtnText->setText(LoadStr(kTextId));
    // The title is made of two strings, the export caption and the destination caption, with a
    // space between them.
    gbExportDestination->setTitle(LoadStr(kExportId) + QLatin1Char(' ') + LoadStr(kDestinationId));
    rbtnClipBoard->setText(LoadStr(kClipBoardId));
    rbtnFile->setText(LoadStr(kFileId));
    btnBrowse->setText(LoadStr(kBrowseId));
    rbtnPrinter->setText(LoadStr(kPrinterId));
    gbPageScope->setTitle(LoadStr(kPageScopeId));
    rbtnPageAll->setText(LoadStr(kAllPagesId));
    rbtnThisPage->setText(LoadStr(kThisPageId));
    rbtnPage->setText(LoadStr(kPageId));
    lblFrom->setText(LoadStr(kFromId));
    lblTo->setText(LoadStr(kToId));
    gbObjectSize->setTitle(LoadStr(kObjectSizeId));
    rbtnMillimeters->setText(LoadStr(kMillimetersId));
    rbtnInches->setText(LoadStr(kInchesId));
    rbtnPoints->setText(LoadStr(kPointsId));
    lblWidth->setText(LoadStr(kWidthId));
    lblSlash->setText(LoadStr(kSlashId));
    btnExport->setText(LoadStr(kExportId));
    btnCancel->setText(LoadStr(kCancelId));
    // lblUnit has no text yet at this point; Apply sets it and fits it again, since its caption
    // depends on the type.
    for (QLabel* label : {lblFrom, lblTo, lblWidth, lblSlash, lblUnit}) label->adjustSize();
    // Starts with no export file. Apply then brings the controls in line with the initial choices,
    // where type, destination, scope and unit are all None and no radio button is checked.
    choices_.SetFileName(QString());
    Apply();
}

// Centres the form by moving its corner to the screen's centre less the form's own centre. Without
// a primary screen the position stays as it is.
void TExportDialogForm::FormShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}

// Writes in one direction only, from choices_ to the controls, and can be repeated without harm.
// It is the one place that enables controls, so a rule only has to change the state.
void TExportDialogForm::Apply() {
    const TExportChoices& c = choices_;
    Check(rbtnMetaFile, c.type == TExportType::MetaFile);
    Check(rbtnBitMap, c.type == TExportType::BitMap);
    Check(rbtnText, c.type == TExportType::Text);

    rbtnClipBoard->setEnabled(c.clipBoardEnabled);
    rbtnFile->setEnabled(c.fileEnabled);
    rbtnPrinter->setEnabled(c.printerEnabled);
    Check(rbtnClipBoard, c.destination == TExportDestination::ClipBoard);
    Check(rbtnFile, c.destination == TExportDestination::File);
    Check(rbtnPrinter, c.destination == TExportDestination::Printer);
    btnBrowse->setEnabled(c.browseEnabled);
    stxFileName->setText(c.shownFileName);
    // These fields are overwritten on every call, so a name meant only for the next save dialog
    // must be set after Apply.
    SaveDialog1.FileName = c.save.fileName;
    SaveDialog1.DefaultExt = c.save.defaultExt;
    SaveDialog1.Filter = c.save.filter;

    rbtnPageAll->setEnabled(c.pageAllEnabled);
    rbtnThisPage->setEnabled(c.thisPageEnabled);
    rbtnPage->setEnabled(c.pageEnabled);
    Check(rbtnPageAll, c.scope == TPageScope::AllPages);
    Check(rbtnThisPage, c.scope == TPageScope::ThisPage);
    Check(rbtnPage, c.scope == TPageScope::Page);
    // The casts give labels and edits the common type that the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(lblFrom), static_cast<QWidget*>(editPageFrom),
                       static_cast<QWidget*>(lblTo), static_cast<QWidget*>(editPageTo)})
        w->setEnabled(c.rangeEnabled);

    // A text export has no object size, so the whole group disappears, while the stored sizes stay
    // in choices_.
    gbObjectSize->setVisible(c.sizeVisible);
    rbtnPixels->setText(LoadStr(c.pixelsCaptionId));
    lblUnit->setText(LoadStr(c.unitCaptionId));
    lblUnit->adjustSize();
    rbtnPixels->setEnabled(c.pixelsEnabled);
    rbtnMillimeters->setEnabled(c.millimetersEnabled);
    rbtnInches->setEnabled(c.inchesEnabled);
    rbtnPoints->setEnabled(c.pointsEnabled);
    Check(rbtnPixels, c.unit == TSizeUnit::Pixels);
    Check(rbtnMillimeters, c.unit == TSizeUnit::Millimeters);
    Check(rbtnInches, c.unit == TSizeUnit::Inches);
    Check(rbtnPoints, c.unit == TSizeUnit::Points);
    // During typing the edit already holds this text and is left alone; after a change of type or
    // unit it receives the converted number.
    SetText(editWidth, c.widthText);
    SetText(editHigh, c.heightText);
    KeepTextsWhole(this);
}

// The path of every radio button and size edit. The form's flag is copied first because the
// printer rule reads it; setting the flag alone changes nothing on screen, and it counts only when
// the Printer destination is newly chosen.
template <typename F> void TExportDialogForm::Handle(F rule) {
    choices_.PrintScopeFixed = PrintScopeFixed != 0;
    rule(choices_);
    Apply();
}

// Meant for after the type and destination are set, since choosing a type, the clipboard or File
// clears the name again.
void TExportDialogForm::SetFileName(const QString& name) {
    choices_.SetFileName(name);
    Apply();
}

// Choosing text also checks File, the only destination left enabled, then the page scope given to
// the constructor, and hides the object size.
void TExportDialogForm::rbtnTextClick() {
    Handle([&](TExportChoices& c) { c.ChooseType(TExportType::Text); });
}

// Resets to the clipboard, This Page and 1000 x 681 pixels; sizes typed for another type are lost.
void TExportDialogForm::rbtnBitMapClick() {
    Handle([&](TExportChoices& c) { c.ChooseType(TExportType::BitMap); });
}

// Resets to the clipboard and This Page like a bitmap, but in millimetres, with pixels disabled.
void TExportDialogForm::rbtnMetaFileClick() {
    Handle([&](TExportChoices& c) { c.ChooseType(TExportType::MetaFile); });
}

void TExportDialogForm::rbtnClipBoardClick() {
    Handle([&](TExportChoices& c) { c.ChooseDestination(TExportDestination::ClipBoard); });
}

// Enables Browse and starts without a name, even if one had been chosen before.
void TExportDialogForm::rbtnFileClick() {
    Handle([&](TExportChoices& c) { c.ChooseDestination(TExportDestination::File); });
}

// Disables Browse but keeps the file name. Whether the page scope stays selectable depends on the
// rule given to the constructor.
void TExportDialogForm::rbtnPrinterClick() {
    Handle([&](TExportChoices& c) { c.ChooseDestination(TExportDestination::Printer); });
}

void TExportDialogForm::rbtnPageAllClick() {
    Handle([&](TExportChoices& c) { c.ChooseScope(TPageScope::AllPages); });
}

void TExportDialogForm::rbtnThisPageClick() {
    Handle([&](TExportChoices& c) { c.ChooseScope(TPageScope::ThisPage); });
}

// This scope alone enables the From and To edits; a change to either of the others disables them,
// and their texts stay.
void TExportDialogForm::rbtnPageClick() {
    Handle([&](TExportChoices& c) { c.ChooseScope(TPageScope::Page); });
}

void TExportDialogForm::rbtnPixelsClick() {
    Handle([&](TExportChoices& c) { c.ChooseUnit(TSizeUnit::Pixels); });
}

// Changing the unit converts the texts, not the object: a metafile stored as 2540 reads 25.4 here,
// 1 in inches and 72 in points.
void TExportDialogForm::rbtnMillimetersClick() {
    Handle([&](TExportChoices& c) { c.ChooseUnit(TSizeUnit::Millimeters); });
}

void TExportDialogForm::rbtnInchesClick() {
    Handle([&](TExportChoices& c) { c.ChooseUnit(TSizeUnit::Inches); });
}

void TExportDialogForm::rbtnPointsClick() {
    Handle([&](TExportChoices& c) { c.ChooseUnit(TSizeUnit::Points); });
}

// Runs on each change of the text. One that is no number yet is not reported here; it marks the
// width invalid, and Export refuses it.
void TExportDialogForm::editWidthChange() {
    Handle([&](TExportChoices& c) { c.EditWidth(editWidth->text()); });
}

void TExportDialogForm::editHighChange() {
    Handle([&](TExportChoices& c) { c.EditHeight(editHigh->text()); });
}

// PrepareBrowse comes first because Apply hands the extension and filter it chose to the save
// dialog. That same Apply also writes the current export name, so the offered one has to follow
// it.
void TExportDialogForm::btnBrowseClick() {
    const TSaveSettings offered = choices_.PrepareBrowse();
    Apply();
    SaveDialog1.FileName = offered.fileName;
    SaveDialog1.OverwritePrompt = true;
    std::optional<QString> chosen;
    // A cancelled dialog leaves chosen empty, and BrowseDone then changes nothing.
    if (SaveDialog1.Execute(this)) chosen = SaveDialog1.FileName;
    choices_.BrowseDone(chosen);
    // Shows the shortened name, and after a cancel puts the export file's name back in place of
    // the offered one.
    Apply();
}

// A refused size gives a message and returns without a modal result, so the dialog stays open with
// the input intact. For a bitmap the smaller of kMaxBitmapSide and 20000 is the limit for each
// side. A text export passes, as CheckObjectSize looks only at graphic types.
void TExportDialogForm::btnExportClick() {
    switch (CheckObjectSize(choices_, kMaxBitmapSide)) {
    case TSizeProblem::NotANumber:
        ShowMessageById(this, kErrorCaptionId, kNotANumberId);
        return;
    case TSizeProblem::OutOfRange:
        ShowMessageById(this, kErrorCaptionId, kSizeOutOfRangeId);
        return;
    case TSizeProblem::None:
        break;
    }
    // A caller that gets mrOk from this button can rely on a graphic's size being a number and
    // within range.
    SetModalResult(mrOk);
}
