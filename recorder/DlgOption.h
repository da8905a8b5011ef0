#pragma once
// The acquisition-interval dialog: manual or automatic acquisition, and for automatic either
// "Full Speed" or a whole number of seconds. It only edits its two public fields; the recorder fills
// them before showing it and takes them back after OK.
#include "platform/ui/Form.h"

#include <cstdint>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The largest interval whose milliseconds fit the recorder's 32-bit interval.
constexpr int32_t kMaxIntervalSeconds = 2147483;

class TDialogOption : public TForm {
    Q_OBJECT
public:
    explicit TDialogOption(QWidget* parent = nullptr);

    uint8_t ManualMode = 0; // 1: samples are taken by hand
    int32_t Seconds = 0;    // automatic interval; 0 is "Full Speed"

    QLabel* Image1;
    QGroupBox* rgIntervalMode;
    QRadioButton* rbtnManual;
    QRadioButton* rbtnAutomatic;
    QComboBox* cbxInterval;
    QFrame* Bevel1;
    QPushButton* btnOk;
    QPushButton* bbtnCancel;

    void FormCreate();
    void rbtnManualClick();
    void rbtnAutomaticClick();
    void cbxIntervalChange();

protected:
    void FormShow() override;
};

extern TDialogOption* DialogOption;
