#pragma once
// A warning window that continues by itself after 3 seconds unless the user aborts.
#include "platform/ui/Form.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class TAutoMsgForm : public TForm {
    Q_OBJECT
public:
    explicit TAutoMsgForm(QWidget* parent = nullptr);

    QLabel* lbMsg1;
    QLabel* lbMsg2;
    QLabel* lbMsg3;
    QLabel* Image1;
    QProgressBar* ProgressBar;
    QPushButton* bbtnYes;   // "&Continue": mrRetry
    QPushButton* bbtnAbort; // mrAbort
    QTimer* Timer1;

    void Timer1Timer();

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TAutoMsgForm* AutoMsgForm;
