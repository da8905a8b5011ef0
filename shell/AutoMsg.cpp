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
constexpr int kTicks = 30;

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
    setFixedSize(401, 159);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    lbMsg1 = MakeLabel(QStringLiteral("lbMsg1"), this, 64, 16, 320);
    lbMsg2 = MakeLabel(QStringLiteral("lbMsg2"), this, 64, 40, 320);
    lbMsg3 = MakeLabel(QStringLiteral("lbMsg3"), this, 64, 64, 320);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(16, 90, 369, 16);
    ProgressBar->setRange(0, kTicks);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    bbtnYes = MakeButton(QStringLiteral("bbtnYes"), QStringLiteral("&Continue"), this, 96);
    bbtnAbort = MakeButton(QStringLiteral("bbtnAbort"), QStringLiteral("&Abort"), this, 216);
    connect(bbtnYes, &QPushButton::clicked, this, [this] { SetModalResult(mrRetry); });
    connect(bbtnAbort, &QPushButton::clicked, this, [this] { SetModalResult(mrAbort); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &TAutoMsgForm::Timer1Timer);
}

void TAutoMsgForm::FormShow() {
    ProgressBar->setValue(0);
    if (auto* screen = QApplication::primaryScreen()) {
        const auto area = screen->geometry();
        move(area.center() - rect().center());
    }
}

void TAutoMsgForm::Timer1Timer() {
    ProgressBar->setValue(ProgressBar->value() + 1);
    if (ProgressBar->value() >= ProgressBar->maximum()) {
        Timer1->stop();
        SetModalResult(mrYes);
    }
}

void TAutoMsgForm::FormClose() {
    Timer1->stop();
}
