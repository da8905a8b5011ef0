/*
 * Builds a topmost window with three text lines, a progress bar and two buttons, and turns its
 * outcome into a modal result. FormShow fits the layout to the texts the labels hold at that
 * moment, so they must be set before the window is shown. While Timer1 runs, each tick moves the
 * bar one step, and the last step ends the wait with mrYes. A click gives mrRetry or mrAbort
 * instead, so the caller can tell a click from a wait that ran out.
 */
#include "shell/AutoMsg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

TAutoMsgForm* AutoMsgForm = nullptr;

namespace {

constexpr int kTickMs = 100;
// Steps of the bar and ticks to its end: 30 ticks of 100 ms make 3 seconds.
constexpr int kTicks = 30;
constexpr int kWidth = 401, kHeight = 159;
constexpr int kLabelLeft = 64, kLabelWidth = 320, kMargin = 16;
constexpr int kYesLeft = 96, kAbortLeft = 216;

QLabel* MakeLabel(const QString& name, QWidget* parent, int left, int top, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(left, top, width, 17);
    return label;
}

QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, 120, 89, 27);
    return button;
}

} // namespace

TAutoMsgForm::TAutoMsgForm(QWidget* parent) : TForm(QStringLiteral("AutoMsgForm"), parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lbMsg1 = MakeLabel(QStringLiteral("lbMsg1"), this, kLabelLeft, 16, kLabelWidth);
    lbMsg2 = MakeLabel(QStringLiteral("lbMsg2"), this, kLabelLeft, 40, kLabelWidth);
    lbMsg3 = MakeLabel(QStringLiteral("lbMsg3"), this, kLabelLeft, 64, kLabelWidth);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 90, 369, 16);
    ProgressBar->setRange(0, kTicks);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    bbtnYes = MakeButton(QStringLiteral("bbtnYes"), QStringLiteral("&Continue"), this, kYesLeft);
    bbtnAbort = MakeButton(QStringLiteral("bbtnAbort"), QStringLiteral("&Abort"), this, kAbortLeft);
    connect(bbtnYes, &QPushButton::clicked, this, [this] { SetModalResult(mrRetry); });
    connect(bbtnAbort, &QPushButton::clicked, this, [this] { SetModalResult(mrAbort); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &TAutoMsgForm::Timer1Timer);
}

// Works from the constants, not from the last geometry, so a long text does not widen the next
// show. With a longest line of 500 pixels the width is 64 + 500 + 16 = 580, the bar is 548 wide
// and the buttons move right by (580 - 401) / 2 = 89.
void TAutoMsgForm::FormShow() {
    ProgressBar->setValue(0);
    // The window grows to show the longest line whole, with the bar and the buttons under it.
    int widest = kLabelWidth;
    for (QLabel* label : {lbMsg1, lbMsg2, lbMsg3}) widest = std::max(widest, label->sizeHint().width());
    const int width = std::max(kWidth, kLabelLeft + widest + kMargin);
    setFixedSize(width, kHeight);
    for (QLabel* label : {lbMsg1, lbMsg2, lbMsg3}) label->resize(widest, label->height());
    ProgressBar->resize(width - 2 * kMargin, ProgressBar->height());
    const int shift = (width - kWidth) / 2;
    bbtnYes->move(kYesLeft + shift, bbtnYes->y());
    bbtnAbort->move(kAbortLeft + shift, bbtnAbort->y());
    if (auto* screen = QApplication::primaryScreen()) {
        const auto area = screen->geometry();
        move(area.center() - rect().center());
    }
}

void TAutoMsgForm::Timer1Timer() {
    // The bar's own value is the tick count, so FormShow's reset to 0 also restarts the wait.
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressBar->value() >= ProgressBar->maximum()) {
        Timer1->stop();
        SetModalResult(mrYes);
    }
}

void TAutoMsgForm::FormClose() {
    // Stopped here too, since a click can close the window before the bar is full.
    Timer1->stop();
}
