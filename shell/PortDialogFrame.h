#pragma once
// The frame of the port dialogs: the port picture, a lowered panel that holds the dialog's choice
// of port, a bevel and the OK and Cancel buttons; Enter is OK and Escape Cancel. OK runs the
// dialog's own bbtnOkClick before the dialog closes.
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;

class TPortDialogFrame : public TForm {
    Q_OBJECT
public:
    virtual void bbtnOkClick() = 0;

    QLabel* Image1;
    QFrame* Bevel1;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancel;
    QFrame* Panel1;

protected:
    // "Serial Port selection", with a panel of the given height for the choice.
    TPortDialogFrame(QWidget* parent, int panelHeight);

    // Centred on the screen, as at every showing.
    void Centre();
};
