/*
 * Lets the user pick manual or automatic acquisition and, for automatic, an interval. ManualMode
 * and Seconds hold the state and the controls mirror them: FormShow sets the controls from the
 * fields, and the click and change handlers write the user's picks back at once, even if Cancel
 * follows. A caller therefore has to look at the modal result before taking the fields over. The
 * constructor calls FormCreate last, since it fills and places widgets that must already exist.
 */
#include "recorder/DlgOption.h"

#include "displays/Pictures.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

TDialogOption* DialogOption = nullptr;

namespace {

constexpr int kCaptionId = 106;
constexpr int kModeGroupId = 200;
constexpr int kManualId = 201;
constexpr int kAutomaticId = 202;
constexpr int kFullSpeedId = 203;
constexpr int kCustomId = 204;
constexpr int kIntervalCaptionId = 205;
constexpr int kIntervalPromptId = 206;
constexpr int kNotValidNumberId = 9007;

constexpr int kFullSpeedItem = 0;
constexpr int kCustomItem = 1;
constexpr int kGap = 5;
constexpr int kProgramIconId = 1;
constexpr int kIconSide = 32;

// Zero passes because it stands for full speed. The upper bound keeps the milliseconds within 32
// bits: 2147483 gives 2147483000, while 2147484 would give 2147484000, beyond 2147483647.
bool IsAcceptedInterval(int32_t seconds) {
    return seconds >= 0 && seconds <= kMaxIntervalSeconds;
}

} // namespace

TDialogOption::TDialogOption(QWidget* parent) : TForm(QStringLiteral("DialogOption"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    rgIntervalMode = new QGroupBox(this);
    rgIntervalMode->setObjectName(QStringLiteral("rgIntervalMode"));
    // The radio buttons are children of the form, not of the group box, so their coordinates are
    // the form's and FormCreate has to move them along with the box. Sharing one parent makes them
    // exclude each other, and being created after the box keeps them above it.
    rbtnManual = new QRadioButton(this);
    rbtnManual->setObjectName(QStringLiteral("rbtnManual"));
    rbtnAutomatic = new QRadioButton(this);
    rbtnAutomatic->setObjectName(QStringLiteral("rbtnAutomatic"));
    cbxInterval = new QComboBox(this);
    cbxInterval->setObjectName(QStringLiteral("cbxInterval"));
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    bbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));
    SetDefaultButton(btnOk);
    SetCancelButton(bbtnCancel);

    rgIntervalMode->setGeometry(0, 0, 200, 73);
    rbtnManual->setGeometry(0, 20, 100, 20);
    rbtnAutomatic->setGeometry(0, 44, 100, 20);
    btnOk->resize(75, 25);
    bbtnCancel->resize(75, 25);

    // The clicked signal does not come from setChecked, so FormShow can set the buttons without
    // writing ManualMode.
    connect(rbtnManual, &QRadioButton::clicked, this, &TDialogOption::rbtnManualClick);
    connect(rbtnAutomatic, &QRadioButton::clicked, this, &TDialogOption::rbtnAutomaticClick);
    // Only a pick by the user runs the change handler, not a selection set in code.
    connect(cbxInterval, QOverload<int>::of(&QComboBox::activated), this, &TDialogOption::cbxIntervalChange);
    connect(btnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    FormCreate();
}

void TDialogOption::FormCreate() {
    setWindowTitle(LoadStr(kCaptionId));
    rgIntervalMode->setTitle(LoadStr(kModeGroupId));
    rbtnManual->setText(LoadStr(kManualId));
    rbtnAutomatic->setText(LoadStr(kAutomaticId));
    cbxInterval->setEditable(false);
    cbxInterval->clear();
    cbxInterval->addItem(LoadStr(kFullSpeedId));
    cbxInterval->addItem(LoadStr(kCustomId));

    const QPixmap icon = LoadIconResource(kProgramIconId).pixmap(kIconSide, kIconSide);
    Image1->setPixmap(icon);
    Image1->setGeometry(5, 5, icon.width(), icon.height());

    // Each control is placed from the one before it. With an icon 32 wide the box starts at 5 + 32
    // + 5 = 42, the buttons at 47 and the list at 47 + 100 + 5 = 152.
    rgIntervalMode->move(Image1->x() + Image1->width() + kGap, Image1->y());
    rbtnManual->move(rgIntervalMode->x() + kGap, rgIntervalMode->y() + 20);
    rbtnAutomatic->move(rgIntervalMode->x() + kGap, rgIntervalMode->y() + 44);
    const int listWidth = QFontMetrics(font()).horizontalAdvance(LoadStr(kCustomId)) + 30;
    cbxInterval->setGeometry(rbtnAutomatic->x() + rbtnAutomatic->width() + kGap, rbtnAutomatic->y(),
                             listWidth, cbxInterval->sizeHint().height());
    rgIntervalMode->resize(cbxInterval->x() + cbxInterval->width() + kGap - rgIntervalMode->x(),
                           rgIntervalMode->height());
    // The 25 covers 5 before the icon, 5 after it and 15 to the right of the box.
    const int formWidth = Image1->width() + rgIntervalMode->width() + 25;
    Bevel1->setGeometry(kGap, rgIntervalMode->y() + rgIntervalMode->height() + kGap, formWidth - 15, 3);
    btnOk->move(formWidth / 2 - btnOk->width() - 10, Bevel1->y() + Bevel1->height() + kGap);
    bbtnCancel->move(formWidth / 2 + 10, btnOk->y());
    const int formHeight = btnOk->y() + btnOk->height() + 4 * GetSystemMetrics(SM_CYDLGFRAME) +
                           GetSystemMetrics(SM_CYCAPTION) + 4 * GetSystemMetrics(SM_CYBORDER);
    SetBounds(0, 0, formWidth, formHeight);
    if (auto* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());

    ManualMode = 0;
    cbxInterval->setCurrentIndex(kCustomItem);
    Seconds = 0;
}

void TDialogOption::FormShow() {
    rbtnManual->setChecked(ManualMode == 1);
    // For automatic, this call is what releases the manual button: Qt ignores setChecked(false) on
    // the checked button of an exclusive set.
    rbtnAutomatic->setChecked(ManualMode != 1);
    cbxInterval->setEnabled(ManualMode != 1);
    cbxInterval->setCurrentIndex(Seconds == 0 ? kFullSpeedItem : kCustomItem);
}

// Serves both buttons by reading the state after the click instead of assuming which one was hit.
// Seconds is left alone, so the interval survives a change to manual and back.
void TDialogOption::rbtnManualClick() {
    ManualMode = rbtnManual->isChecked() ? 1 : 0;
    cbxInterval->setEnabled(!rbtnManual->isChecked());
}

void TDialogOption::rbtnAutomaticClick() {
    rbtnManualClick();
}

void TDialogOption::cbxIntervalChange() {
    if (cbxInterval->currentIndex() == kFullSpeedItem) {
        Seconds = 0;
        return;
    }
    // Asked again after a number out of range; a text that is no number keeps the interval.
    do {
        // The loop tests Seconds, not the last answer. A text that is no number ends it when
        // Seconds was 5, but asks again when the answer before was 3000000, because that rejected
        // number is still stored.
        const QString text =
            InputBox(this, LoadStr(kIntervalCaptionId), LoadStr(kIntervalPromptId), QString::number(Seconds));
        if (const auto number = ParseInt(text)) {
            Seconds = *number;
            if (!IsAcceptedInterval(Seconds)) ShowMessageById(this, kErrorCaptionId, kNotValidNumberId);
        } else {
            ShowMessageById(this, kErrorCaptionId, kNotValidNumberId);
            // The user's pick has already moved the list to the custom item, so it is set back to
            // match the kept interval.
            cbxInterval->setCurrentIndex(Seconds != 0 ? kCustomItem : kFullSpeedItem);
        }
    } while (!IsAcceptedInterval(Seconds));
}
