/*
 * Lets the user type an upper and a lower limit and hands them back through the public fields
 * HiLimit and LowLimit. The caller fills the fields, FormShow copies them into the edits through
 * FormPaint, and bbtnOkClick ends the dialog with mrOk only once the upper limit is above the
 * lower. The LimitEntry given to the constructor decides when text becomes a number: in
 * bbtnOkClick, or in TakeTyped at each change of an edit. Cancel does not put old values back, so
 * the fields count as a result only after mrOk.
 */
#include "displays/DlgHiLow.h"

#include "displays/PanelText.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Numbers.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <optional>

TDlgHiLowForm* DlgHiLowForm = nullptr;

// The two entries swap the label colours as well as the moment of conversion. Other files can link
// to them because the header declares them extern; a namespace-scope const is otherwise local to
// its file.
const LimitEntry kLimitsAtOk{false, QColor(255, 0, 0), QColor(0, 0, 255)};
const LimitEntry kLimitsWhileTyping{true, QColor(0, 0, 255), QColor(255, 0, 0)};

namespace {

constexpr int kClientWidth = 344, kClientHeight = 203;
constexpr int kNotAFloat = 9007;
constexpr int kLimitsUnacceptable = 9008;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QColor colour) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(15);
    font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel* MakeUnitBox(QWidget* parent, const char* name, QRect bounds) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    box->setFont(font);
    box->setGeometry(bounds);
    return box;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect bounds) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(bounds);
    // Without input methods no composed text is built up in the edit, so the keys typed go
    // straight into it.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

QFrame* MakeFrame(QWidget* parent, const char* name, QRect bounds, int style) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(style);
    frame->setGeometry(bounds);
    return frame;
}

// A limit: a number, and a finite one, since the gauge could place no reading between infinities.
std::optional<double> LimitOf(const QString& text) {
    // An infinite limit has to be dropped here, because the range check in bbtnOkClick would pass
    // infinity above a finite lower limit.
    const auto value = ParseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

} // namespace

// The entry is copied into entry_, so the caller's object need not outlive the dialog. The edits
// and unit boxes are children of Panel1 and their coordinates count from its corner, while the
// buttons count from the form's.
TDlgHiLowForm::TDlgHiLowForm(const LimitEntry& entry, QWidget* parent)
    : TForm(QStringLiteral("DlgHiLowForm"), parent), entry_(entry) {
    setWindowTitle(QStringLiteral("Comparator Hi-Low limit setting"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = MakeFrame(this, "Panel1", QRect(8, 8, 328, 144), QFrame::Panel | QFrame::Sunken);
    Bevel1 = MakeFrame(Panel1, "Bevel1", QRect(8, 10, 312, 50), QFrame::Box | QFrame::Sunken);
    Bevel2 = MakeFrame(Panel1, "Bevel2", QRect(8, 70, 312, 50), QFrame::Box | QFrame::Sunken);
    Bevel3 = MakeFrame(this, "Bevel3", QRect(8, 160, 328, 2), QFrame::HLine | QFrame::Sunken);

    Label1 = MakeLabel(Panel1, "Label1", "Upper-Limit : ", entry_.upperLabel);
    Label1->setGeometry(20, 25, 110, 20);
    Label2 = MakeLabel(Panel1, "Label2", "Lower-Limit : ", entry_.lowerLabel);
    Label2->setGeometry(20, 85, 110, 20);
    mkeHiLimit = MakeEdit(Panel1, "mkeHiLimit", QRect(135, 25, 105, 20));
    mkeLowLimit = MakeEdit(Panel1, "mkeLowLimit", QRect(135, 85, 105, 20));
    stxtHiUnit = MakeUnitBox(Panel1, "stxtHiUnit", QRect(248, 27, 18, 16));
    stxtLowUnit = MakeUnitBox(Panel1, "stxtLowUnit", QRect(248, 87, 18, 16));
    stxtHiFunc = MakeUnitBox(Panel1, "stxtHiFunc", QRect(268, 25, 26, 19));
    stxtLowFunc = MakeUnitBox(Panel1, "stxtLowFunc", QRect(268, 85, 26, 19));

    bbtnOk = new QPushButton(QStringLiteral("OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setGeometry(90, 170, 75, 25);
    SetDefaultButton(bbtnOk);
    bbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    bbtnCancel->setGeometry(180, 170, 75, 25);
    SetCancelButton(bbtnCancel);

    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Both edits are connected in either mode; the handlers themselves look at entry_.whileTyping
    // and do nothing when limits are taken at OK.
    connect(mkeHiLimit, &QLineEdit::textChanged, this, [this] { mkeHiLimitChange(); });
    connect(mkeLowLimit, &QLineEdit::textChanged, this, [this] { mkeLowLimitChange(); });
}

void TDlgHiLowForm::FormShow() {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The centre of the screen less half the outer size gives the top left corner: on a 1920 x
        // 1080 screen at the origin the centre is (959, 539), so an outer size of 360 x 240 lands
        // at (779, 419).
        move(area.center() - QPoint(OuterWidth() / 2, OuterHeight() / 2));
    }
    // The edits are filled here and not in the constructor, since the caller sets the fields
    // between construction and showing.
    FormPaint();
    bbtnOk->setFocus();
}

// setText emits textChanged when the text differs, so while typing mode is on this call comes back
// through TakeTyped, and a limit takes the value that its own FloatToStr text reads back as. Each
// handler writes only its own field, so the order of the two edits does not matter.
void TDlgHiLowForm::FormPaint() {
    mkeHiLimit->setText(FloatToStr(HiLimit));
    mkeLowLimit->setText(FloatToStr(LowLimit));
    ShowPrefixAndUnit(stxtHiUnit, stxtHiFunc, Code, LimitPrefix, LimitUnit);
    ShowPrefixAndUnit(stxtLowUnit, stxtLowFunc, Code, LimitPrefix, LimitUnit);
}

void TDlgHiLowForm::mkeHiLimitChange() {
    if (entry_.whileTyping) TakeTyped(mkeHiLimit, HiLimit);
}

void TDlgHiLowForm::mkeLowLimitChange() {
    if (entry_.whileTyping) TakeTyped(mkeLowLimit, LowLimit);
}

// Intermediate texts are stored too. Deleting "12" from the end stores 1 at the first keystroke,
// and the empty text after the second leaves the limit at 1, not 12.
void TDlgHiLowForm::TakeTyped(const QLineEdit* edit, double& limit) {
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) return; // an emptied edit keeps the last limit
    if (const auto value = LimitOf(text))
        limit = *value;
    else
        ShowMessageById(this, kErrorCaptionId, kNotAFloat);
}

void TDlgHiLowForm::bbtnOkClick() {
    // A refused value keeps the dialog open. Taken at OK, the box covered the edits, so they are
    // drawn again from the fields, which hold every number converted so far; taken while typing,
    // they keep what the user typed.
    auto refuse = [this](int messageId) {
        ShowMessageById(this, kErrorCaptionId, messageId);
        SetModalResult(mrNone);
        if (!entry_.whileTyping) FormPaint();
    };
    if (!entry_.whileTyping) {
        // The upper limit is stored before the lower text is looked at. With fields 10 and 0 and
        // the texts "20" and "abc", HiLimit becomes 20, the lower text is refused, and the edits
        // are redrawn as 20 and 0.
        const auto hi = LimitOf(mkeHiLimit->text());
        if (!hi) return refuse(kNotAFloat);
        HiLimit = *hi;
        const auto low = LimitOf(mkeLowLimit->text());
        if (!low) return refuse(kNotAFloat);
        LowLimit = *low;
    }
    // Both modes end here. The negated comparison refuses equal limits, such as 5 and 5, and also
    // a limit that is not a number.
    if (!(HiLimit > LowLimit)) return refuse(kLimitsUnacceptable);
    SetModalResult(mrOk);
}
