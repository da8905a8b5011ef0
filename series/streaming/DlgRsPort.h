#pragma once
// The port dialog of the serial programs that name their port through the device namespace: a
// list of every port from COM1 to COM127 that opens at the moment the dialog is shown. The caller
// sets SelectedPort, shows the dialog modally and, on OK, takes SelectedPort back.
#include "shell/PortDialogFrame.h"

#include <cstdint>

class QComboBox;

namespace series::streaming {

class TDlgRsPortForm : public TPortDialogFrame {
    Q_OBJECT
public:
    explicit TDlgRsPortForm(QWidget* parent = nullptr);

    // The number of the chosen entry becomes SelectedPort; without a choice it stays.
    void bbtnOkClick() override;

    int32_t SelectedPort = 1;

    QComboBox* CBPort;

protected:
    void FormShow() override;
};

extern TDlgRsPortForm* DlgRsPortForm;

} // namespace series::streaming
