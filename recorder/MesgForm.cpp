/*
 * Builds the progress window in code and turns its Abort button into a cleared BusyFlag. The
 * running operation owns the rest: it sets the flag, feeds the message, detail line and bar, and
 * hides the window. Both sides share the GUI thread, so a click is noticed only when that
 * operation lets events through.
 */
#include "recorder/MesgForm.h"

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

uint8_t BusyFlag = 0;
// Stays null until it is assigned elsewhere, as the constructor does not set it; the file load
// tests it before using the window.
TMsgForm* MsgForm = nullptr;

namespace {

constexpr int kClientWidth = 379;
constexpr int kClientHeight = 120;
constexpr int kAbortQuestionId = 8014;

} // namespace

TMsgForm::TMsgForm(QWidget* parent) : TForm(QStringLiteral("MsgForm"), parent) {
    // A dialog frame without a title bar, above the program's other windows.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont font(QStringLiteral("MS Sans Serif"));
    setFont(font);

    MsgPanel = new QLabel(this);
    MsgPanel->setObjectName(QStringLiteral("MsgPanel"));
    MsgPanel->setGeometry(10, 13, 360, 27);
    MsgPanel->setAlignment(Qt::AlignCenter);
    QFont panelFont(QStringLiteral("Times New Roman"));
    panelFont.setPixelSize(15);
    MsgPanel->setFont(panelFont);
    MsgPanel->setStyleSheet(QStringLiteral("color: blue;"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(63, 49, 254, 13);
    Label1->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPixelSize(12);
    Label1->setFont(labelFont);
    Label1->setStyleSheet(QStringLiteral("color: teal;"));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(32, 67, 329, 9);
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    bbtnAbort = new QPushButton(QStringLiteral("&Abort"), this);
    bbtnAbort->setObjectName(QStringLiteral("bbtnAbort"));
    bbtnAbort->setGeometry(160, 85, 59, 26);
    connect(bbtnAbort, &QPushButton::clicked, this, &TMsgForm::bbtnAbortClick);

    // rect() already has the fixed size set above, so its centre is (189, 59); a 1920 by 1080
    // screen at the origin, centre (959, 539), puts the window at (770, 480).
    if (auto* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TMsgForm::bbtnAbortClick() {
    // Without ConfirmAbort the question is skipped; with it, any answer but Yes leaves BusyFlag as
    // it is and the operation goes on.
    if (ConfirmAbort &&
        MessageBox(this, LoadStr(kAbortQuestionId), FormatStr(kWarningCaptionId, kAbortQuestionId),
                   BoxButtons::YesNo, BoxIcon::Question, IDNO) != IDYES)
        return;
    BusyFlag = 0;
}

void TMsgForm::ShowMessageLine(int id, const char* colour) {
    // The number is filled in before the text is joined on, so a percent sign in the loaded string
    // is not taken as a placeholder.
    MsgPanel->setText(QStringLiteral("[W%1] ").arg(id) + LoadStr(id));
    if (colour) MsgPanel->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    // Paints at once, since a busy operation may not return to the event loop for a while.
    repaint();
}

int SteppedPosition(const QProgressBar* bar, int64_t steps) {
    const int min = bar->minimum();
    const int span = bar->maximum() - min;
    // An empty range would make the remainder below divide by zero.
    if (span <= 0 || steps <= 0) return min;
    // Taking one off before the remainder and adding it after lets the bar reach its maximum: on 0
    // to 64, step 64 gives 64 and step 65 gives 1.
    return min + static_cast<int>((steps - 1) % span) + 1;
}
