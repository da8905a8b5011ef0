#pragma once
// The progress window of long operations (file and memory reads) and the busy flag they raise. The
// window is captionless and stays on top; its Abort only clears BusyFlag, which the running
// operation tests between its steps. In the serial programs Abort first asks whether to abort.
#include "platform/ui/Form.h"

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// 1 while a long operation runs; GUI thread only.
extern uint8_t BusyFlag;

class TMsgForm : public TForm {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    QLabel* MsgPanel; // the message line
    QLabel* Label1;   // the detail line
    QProgressBar* ProgressBar;
    QPushButton* bbtnAbort;

    // Abort asks W8014 ("Do you really want to abort import data ?", No the default) first.
    bool ConfirmAbort = false;

    void bbtnAbortClick();

    // The message line "[W<id>] " and the text of message id, in colour when one is given (else in
    // the colour it has), and the window repainted.
    void ShowMessageLine(int id, const char* colour = nullptr);
};

// The position a bar reaches after steps steps from its minimum: a stepped bar starts again past
// its maximum.
int SteppedPosition(const QProgressBar* bar, int64_t steps);

extern TMsgForm* MsgForm;
