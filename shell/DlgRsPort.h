#pragma once
// The serial port dialog: eight radio buttons COM1 to COM8, those that opened at start-up enabled.
// The caller sets PortNumber, shows the dialog modally and, on OK, takes PortNumber back.
#include "shell/PortDialogFrame.h"

#include <array>
#include <cstdint>

class QRadioButton;

class TDlgRsPortForm : public TPortDialogFrame {
    Q_OBJECT
public:
    static constexpr int kPortButtons = 8;

    explicit TDlgRsPortForm(QWidget* parent = nullptr);

    void bbtnOkClick() override;

    int32_t PortNumber = 1;

    QRadioButton* rbtnCom1;
    QRadioButton* rbtnCom2;
    QRadioButton* rbtnCom3;
    QRadioButton* rbtnCom4;
    QRadioButton* rbtnCom5;
    QRadioButton* rbtnCom6;
    QRadioButton* rbtnCom7;
    QRadioButton* rbtnCom8;

protected:
    void FormShow() override;

private:
    // rbtnCom1 to rbtnCom8 in port order.
    std::array<QRadioButton*, kPortButtons> PortButtons() const;
};

extern TDlgRsPortForm* DlgRsPortForm;
