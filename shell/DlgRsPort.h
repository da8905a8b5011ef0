#pragma once
// The serial port dialog: radio buttons COM1 to COM8 (or to COM6 in the programs that probe six
// ports), those that opened at start-up enabled. The caller sets PortNumber, shows the dialog
// modally and, on OK, takes PortNumber back.
#include "shell/PortDialogFrame.h"

#include <array>
#include <cstdint>
#include <span>

class QRadioButton;

class TDlgRsPortForm : public TPortDialogFrame {
    Q_OBJECT
public:
    static constexpr int kPortButtons = 8;

    explicit TDlgRsPortForm(int portButtons = kPortButtons, QWidget* parent = nullptr);

    void bbtnOkClick() override;

    int32_t PortNumber = 1;

    QRadioButton* rbtnCom1;
    QRadioButton* rbtnCom2;
    QRadioButton* rbtnCom3;
    QRadioButton* rbtnCom4;
    QRadioButton* rbtnCom5;
    QRadioButton* rbtnCom6;
    QRadioButton* rbtnCom7 = nullptr; // null in a dialog of six
    QRadioButton* rbtnCom8 = nullptr;

protected:
    void FormShow() override;

private:
    // The dialog's buttons in port order, from rbtnCom1.
    std::span<QRadioButton* const> PortButtons() const;

    std::array<QRadioButton*, kPortButtons> buttons_{};
    int portButtons_;
};

extern TDlgRsPortForm* DlgRsPortForm;
