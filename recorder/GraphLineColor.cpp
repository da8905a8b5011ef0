/*
 * Builds a fixed-size form on which two buttons each start a colour choice and two bars hold the
 * results. The constructor creates and wires the controls, installs the colour chooser as a
 * replaceable function, and lets FormCreate fill both bars through the Default handler. A chosen
 * colour goes straight into its bar, before OK or Cancel is pressed, and other code reads it from
 * there.
 */
#include "recorder/GraphLineColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QScreen>

TdlgGraphLineColor* dlgGraphLineColor = nullptr;

namespace {

constexpr int kClientWidth = 349;
constexpr int kClientHeight = 179;

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent, QRect bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    return button;
}

} // namespace

TShape::TShape(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    // Without this the frame would not paint the Window colour of its palette, and SetBrushColor
    // would have no visible effect.
    setAutoFillBackground(true);
}

// Keeps the colour twice: brush_ answers BrushColor, and the palette's Window entry is what gets
// painted.
void TShape::SetBrushColor(const QColor& color) {
    brush_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

TdlgGraphLineColor::TdlgGraphLineColor(QWidget* parent, const TLineColorDefaults& defaults)
    : TForm(QStringLiteral("dlgGraphLineColor"), parent), defaults_(defaults) {
    setWindowTitle(QStringLiteral("Graph Line Color"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 333, 120);

    btnLineColor1 = MakeButton(QStringLiteral("btnLineColor1"), QString(), this, {24, 28, 150, 25});
    ShapeLineColor1 = new TShape(QStringLiteral("ShapeLineColor1"), this);
    ShapeLineColor1->setGeometry(190, 34, 130, 12);
    btnLineColor2 = MakeButton(QStringLiteral("btnLineColor2"), QString(), this, {24, 80, 150, 25});
    ShapeLineColor2 = new TShape(QStringLiteral("ShapeLineColor2"), this);
    ShapeLineColor2->setGeometry(190, 86, 130, 12);

    btnDefault = MakeButton(QStringLiteral("btnDefault"), QStringLiteral("Default"), this, {24, 140, 75, 25});
    OKBtn = MakeButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this, {186, 140, 75, 25});
    CancelBtn = MakeButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this, {266, 140, 75, 25});
    SetDefaultButton(OKBtn);
    SetCancelButton(CancelBtn);

    connect(btnLineColor1, &QPushButton::clicked, this, &TdlgGraphLineColor::btnLineColor1Click);
    connect(btnLineColor2, &QPushButton::clicked, this, &TdlgGraphLineColor::btnLineColor2Click);
    connect(btnDefault, &QPushButton::clicked, this, &TdlgGraphLineColor::btnDefaultClick);
    connect(OKBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    // QColorDialog returns an invalid colour when the user cancels; color is then left as it came
    // in.
    ColorDialog1 = [this](QColor& color) {
        const QColor chosen = QColorDialog::getColor(color, this);
        if (!chosen.isValid()) return false;
        color = chosen;
        return true;
    };

    // Puts the middle of the form on the middle of the screen: at 1920 by 1080 that is (959, 539)
    // less (174, 89), so the corner lands at (785, 450).
    if (auto* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    // Has to come after both shapes exist, since it writes their colours.
    FormCreate();
}

void TdlgGraphLineColor::FormCreate() {
    btnDefaultClick();
}

void TdlgGraphLineColor::FormShow() {
    // Enter at opening takes the colours as they are.
    OKBtn->setFocus();
}

void TdlgGraphLineColor::btnLineColor1Click() {
    PickColor(ShapeLineColor1);
}

void TdlgGraphLineColor::btnLineColor2Click() {
    PickColor(ShapeLineColor2);
}

void TdlgGraphLineColor::btnDefaultClick() {
    ShapeLineColor1->SetBrushColor(defaults_.Line1);
    ShapeLineColor2->SetBrushColor(defaults_.Line2);
}

// Works on a copy of the bar's colour, so a cancelled choice, or an empty ColorDialog1, changes
// nothing.
void TdlgGraphLineColor::PickColor(TShape* shape) {
    QColor color = shape->BrushColor();
    if (ColorDialog1 && ColorDialog1(color)) shape->SetBrushColor(color);
}
