/*
 * Builds the comparator's controls, draws its gauge and keeps its limits. DrawFace puts frame and
 * arc into the back buffer, and the needle is painted or inverted on top of them. The limits live
 * twice, in HiLimit and LowLimit and in the global settings fHiLimit and fLowLimit: the
 * constructor reads the settings, and AskLimits writes both pairs after OK.
 */
#include "displays/ComparatorFace.h"

#include "displays/DlgHiLow.h"
#include "displays/NeedleLine.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "shell/Globalvar.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kCaptionId = 102;
constexpr int kIconId = 5;
constexpr int kFrameId = 12;
constexpr int kArcId = 16;
constexpr int kArcTop = 22;

constexpr int kAlarmHeight = 25;
constexpr QSize kAlarmGlyph(24, 20);
constexpr QSize kLimitGlyph(64, 42);
constexpr int kUnitWidth = 21, kFuncWidth = 20;

QPushButton* MakePictureButton(QWidget* form, const char* name, const QString& caption, const char* picture,
                               QSize glyph) {
    // The form is the Qt parent and deletes the button, so callers keep a plain pointer.
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QPixmap::fromImage(LoadBitmapResource(QString::fromLatin1(picture)))));
    button->setIconSize(glyph);
    return button;
}

QLabel* MakeLimitPanel(QWidget* row, const char* name, bool unitFont) {
    auto* panel = new QLabel(row);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    // Without unitFont the label keeps the font it inherits from the row.
    if (unitFont) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(12);
        panel->setFont(font);
    }
    return panel;
}

// Object names for a row and its three labels. MakeLimitRow copies the texts, so the pointers need
// to last only for the call.
struct RowNames {
    const char* row;
    const char* limit;
    const char* unit;
    const char* func;
};

// A lowered row holding the limit, its prefix and its unit from left to right.
QFrame* MakeLimitRow(QWidget* form, const RowNames& names, QSize size, QLabel*& limit, QLabel*& unit,
                     QLabel*& func) {
    auto* row = new QFrame(form);
    row->setObjectName(QString::fromLatin1(names.row));
    row->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    row->setLineWidth(1);
    // Resized before contentsRect is read, which depends on it. A 120 x 21 row has columns 1 to
    // 118 inside its frame: the function starts at 119 - 20 = 99, the unit at 99 - 21 = 78, and
    // the limit takes the 77 pixels before that.
    row->resize(size);
    limit = MakeLimitPanel(row, names.limit, false);
    unit = MakeLimitPanel(row, names.unit, true);
    func = MakeLimitPanel(row, names.func, false);
    const QRect inner = row->contentsRect();
    func->setGeometry(inner.right() + 1 - kFuncWidth, inner.top(), kFuncWidth, inner.height());
    unit->setGeometry(func->x() - kUnitWidth, inner.top(), kUnitWidth, inner.height());
    limit->setGeometry(inner.left(), inner.top(), unit->x() - inner.left(), inner.height());
    return row;
}

} // namespace

TComparatorFace::TComparatorFace(QSize rowSize, QWidget* parent)
    : TBufferedForm(QStringLiteral("ComparatorForm"), parent) {
    bbtnAlart = MakePictureButton(this, "bbtnAlart", QStringLiteral("OFF"), "alart", kAlarmGlyph);
    bbtnAlart->resize(bbtnAlart->width(), kAlarmHeight);
    bbtnHiLowLimit = MakePictureButton(this, "bbtnHiLowLimit", QString(), "hilowlimit", kLimitGlyph);
    bbtnHiLowLimit->resize(kLimitButtonSize);
    Panel1 = MakeLimitRow(this, {"Panel1", "HiLimitPanel", "HiUnitPanel", "HiFuncPanel"}, rowSize, HiLimitPanel,
                          HiUnitPanel, HiFuncPanel);
    Panel2 = MakeLimitRow(this, {"Panel2", "LowLimitPanel", "LowUnitPanel", "LowFuncPanel"}, rowSize,
                          LowLimitPanel, LowUnitPanel, LowFuncPanel);
    connect(bbtnAlart, &QPushButton::clicked, this, [this] { bbtnAlartClick(); });
    // The virtual handler is looked up at the click, when the derived window is complete, so its
    // override runs.
    connect(bbtnHiLowLimit, &QPushButton::clicked, this, [this] { bbtnHiLowLimitClick(); });

    RemoveMaximizeButton();
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    ArcBitmap = LoadBitmapResource(kArcId);
    HiLimit = fHiLimit;
    LowLimit = fLowLimit;
    // Agrees with the caption "OFF" the button was given above.
    AlarmOn = 0;
}

void TComparatorFace::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

// Covers any needle in the buffer, so the caller has to draw it again afterwards.
void TComparatorFace::DrawFace() {
    {
        QPainter painter(&Canvas());
        painter.drawPixmap((OuterWidth() - FrameBitmap.width()) / 2, 0, FrameBitmap);
        painter.drawImage(ArcPosition(), ArcBitmap);
    }
    update();
}

QPoint TComparatorFace::ArcPosition() const {
    const int f = FrameBitmap.width();
    // The two halves are rounded separately, which keeps the arc at a fixed place in the frame at
    // any window width. A 201-pixel frame with a 150-pixel arc in a 240-pixel window gives 25 + 19
    // = 44, where a single division would give 45.
    return QPoint((f - ArcBitmap.width()) / 2 + (OuterWidth() - f) / 2, kArcTop);
}

void TComparatorFace::ShowLimits() {
    SetPanelText(HiLimitPanel, FloatToStr(HiLimit));
    SetPanelText(LowLimitPanel, FloatToStr(LowLimit));
}

void TComparatorFace::ShowUnits(FunctionCode code, const QString& prefix, const QString& unit) {
    ShowPrefixAndUnit(HiUnitPanel, HiFuncPanel, code, prefix, unit);
    ShowPrefixAndUnit(LowUnitPanel, LowFuncPanel, code, prefix, unit);
}

// Without a dialog, or when it ends with anything but OK, limits and settings stay as they were.
// The needle is not moved here; the next reading places it against the new limits.
void TComparatorFace::AskLimits(FunctionCode code, const QString& prefix, const QString& unit) {
    if (!DlgHiLowForm) return;
    DlgHiLowForm->Code = code;
    DlgHiLowForm->HiLimit = HiLimit;
    DlgHiLowForm->LowLimit = LowLimit;
    DlgHiLowForm->LimitPrefix = prefix;
    DlgHiLowForm->LimitUnit = unit;
    if (DlgHiLowForm->ShowModal() != mrOk) return;
    // Assigned through the setting, so that both hold the same value even if the setting's type
    // rounds it.
    HiLimit = fHiLimit = DlgHiLowForm->HiLimit;
    LowLimit = fLowLimit = DlgHiLowForm->LowLimit;
    ShowLimits();
}

void TComparatorFace::bbtnAlartClick() {
    // Only the flag and caption change; no tone starts or stops here.
    AlarmOn = AlarmOn ? 0 : 1;
    bbtnAlart->setText(AlarmOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TComparatorFace::DrawNeedle(double angle) {
    update(PaintNeedle(Canvas(), OuterWidth(), kComparatorNeedle, angle));
}

// Calling it twice at one angle leaves the buffer as it was, which is how a sweep removes the
// needle.
void TComparatorFace::XorNeedle(double angle) {
    update(InvertNeedle(Canvas(), OuterWidth(), kComparatorNeedle, angle));
}
