/*
 * Lays out the fixed-size frame that the port dialogs share, working downwards from the panel
 * height that the derived dialog passes in. The derived class fills Panel1 and supplies
 * bbtnOkClick; the buttons turn a click into the modal result.
 */
#include "shell/PortDialogFrame.h"

#include "platform/ui/SystemMetrics.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 326;
constexpr int kImageSize = 48;
constexpr int kMargin = 16;
// The panel fills the space between the picture and the right margin: it starts at 80 and is 326 -
// 80 - 16 = 230 wide.
constexpr int kPanelLeft = kMargin + kImageSize + kMargin;
constexpr int kPanelWidth = kClientWidth - kPanelLeft - kMargin;
constexpr int kBevelGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 16;
constexpr int kBottomMargin = 15;

const char* const kCaption = "Serial Port selection";

} // namespace

TPortDialogFrame::TPortDialogFrame(QWidget* parent, int panelHeight)
    : TForm(QStringLiteral("DlgRsPortForm"), parent) {
    // A panel height of 100 puts the bevel at 16 + 100 + 12 = 128, the buttons at 144 and the
    // client height at 184.
    const int bevelTop = kMargin + panelHeight + kBevelGap;
    const int buttonTop = bevelTop + kButtonGap;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kClientWidth, buttonTop + kButtonHeight + kBottomMargin);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kMargin, kMargin, kImageSize, kImageSize);
    Image1->setPixmap(QIcon(QStringLiteral(":/glyphs/port.svg")).pixmap(kImageSize, kImageSize));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(kPanelLeft, kMargin, kPanelWidth, panelHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(kMargin, bevelTop, kClientWidth - 2 * kMargin, 2);

    bbtnOk = new QPushButton(QStringLiteral("OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    SetDefaultButton(bbtnOk);
    // OK starts at 152 and ends at 227, which leaves half a margin before Cancel at 235.
    bbtnOk->setGeometry(kClientWidth - 2 * (kButtonWidth + kMargin) + kMargin / 2, buttonTop, kButtonWidth,
                        kButtonHeight);
    // bbtnOkClick is virtual and runs at the click, long after construction, so the derived
    // version is called. It returns nothing, so it cannot keep the dialog open by its result.
    connect(bbtnOk, &QPushButton::clicked, this, [this] {
        bbtnOkClick();
        SetModalResult(mrOk);
    });

    bbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    bbtnCancel->setGeometry(kClientWidth - kButtonWidth - kMargin, buttonTop, kButtonWidth, kButtonHeight);
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(bbtnCancel);
}

// Uses the client size, which the constructor has fixed.
void TPortDialogFrame::Centre() {
    move((ScreenWidth() - width()) / 2, (ScreenHeight() - height()) / 2);
}
