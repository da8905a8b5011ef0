#include "shell/DlgRsPort.h"

#include "platform/serial/ComPorts.h"
#include "platform/ui/SystemMetrics.h"
#include "shell/Globalvar.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TDlgRsPortForm* DlgRsPortForm = nullptr;

namespace {

constexpr int kClientWidth = 326;
constexpr int kClientHeight = 252;
constexpr int kImageSize = 48;
constexpr int kMargin = 16;
constexpr int kPanelLeft = kMargin + kImageSize + kMargin;
constexpr int kPanelWidth = kClientWidth - kPanelLeft - kMargin;
constexpr int kPanelHeight = 168;
constexpr int kRadioLeft = 24;
constexpr int kRadioColumnWidth = 104;
constexpr int kRadioTop = 16;
constexpr int kRadioRowHeight = 36;
constexpr int kRadioWidth = 80;
constexpr int kRadioHeight = 20;
constexpr int kBevelTop = kMargin + kPanelHeight + 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = kBevelTop + 16;

const char* const kCaption = "Serial Port selection";

static_assert(TDlgRsPortForm::kPortButtons == kProbedComPorts, "one button for each probed port");

} // namespace

TDlgRsPortForm::TDlgRsPortForm(QWidget* parent) : TForm(QStringLiteral("DlgRsPortForm"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kMargin, kMargin, kImageSize, kImageSize);
    Image1->setPixmap(QIcon(QStringLiteral(":/glyphs/port.svg")).pixmap(kImageSize, kImageSize));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(kPanelLeft, kMargin, kPanelWidth, kPanelHeight);

    QRadioButton** buttons[kPortButtons] = {&rbtnCom1, &rbtnCom2, &rbtnCom3, &rbtnCom4,
                                            &rbtnCom5, &rbtnCom6, &rbtnCom7, &rbtnCom8};
    for (int i = 0; i < kPortButtons; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(PortNames[i + 1].data()), Panel1);
        button->setObjectName(QStringLiteral("rbtnCom%1").arg(i + 1));
        // Odd ports in the left column, even ports in the right one.
        button->setGeometry(kRadioLeft + (i % 2) * kRadioColumnWidth, kRadioTop + (i / 2) * kRadioRowHeight,
                            kRadioWidth, kRadioHeight);
        *buttons[i] = button;
    }

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(kMargin, kBevelTop, kClientWidth - 2 * kMargin, 2);

    bbtnOk = new QPushButton(QStringLiteral("OK"), this);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    SetDefaultButton(bbtnOk);
    bbtnOk->setGeometry(kClientWidth - 2 * (kButtonWidth + kMargin) + kMargin / 2, kButtonTop, kButtonWidth,
                        kButtonHeight);
    connect(bbtnOk, &QPushButton::clicked, this, [this] {
        bbtnOkClick();
        SetModalResult(mrOk);
    });

    bbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    bbtnCancel->setGeometry(kClientWidth - kButtonWidth - kMargin, kButtonTop, kButtonWidth, kButtonHeight);
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(bbtnCancel);
}

std::array<QRadioButton*, TDlgRsPortForm::kPortButtons> TDlgRsPortForm::PortButtons() const {
    return {rbtnCom1, rbtnCom2, rbtnCom3, rbtnCom4, rbtnCom5, rbtnCom6, rbtnCom7, rbtnCom8};
}

void TDlgRsPortForm::FormShow() {
    move((ScreenWidth() - width()) / 2, (ScreenHeight() - height()) / 2);
    const auto buttons = PortButtons();
    const auto devices = ComPortTable();
    for (int n = 1; n <= kPortButtons; ++n) {
        QRadioButton* button = buttons[n - 1];
        button->setEnabled(ComPortAvailable[n - 1] != 0);
        // The device behind the name, so that a user finds the adapter.
        const auto index = static_cast<size_t>(n - 1);
        button->setToolTip(index < devices.size() ? QString::fromStdString(devices[index]) : QString());
    }
    // A port that did not open at start-up is shown checked all the same, but greyed.
    if (PortNumber >= 1 && PortNumber <= kPortButtons) buttons[PortNumber - 1]->setChecked(true);
}

void TDlgRsPortForm::bbtnOkClick() {
    const auto buttons = PortButtons();
    for (int n = 1; n <= kPortButtons; ++n) {
        if (buttons[n - 1]->isChecked()) {
            PortNumber = n;
            return;
        }
    }
}
