#pragma once
// The limit dialog: the comparator's upper and lower limits, typed by the user. It accepts only two
// numbers with the upper one above the lower one.
#include "platform/ui/Form.h"

#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TDlgHiLowForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgHiLowForm(QWidget* parent = nullptr);

    // Set by the comparator before showing, read by it after OK.
    double HiLimit = 0;
    double LowLimit = 0;
    uint32_t Code = 0;
    QString LimitPrefix;
    QString LimitUnit;

    // Fills the edits and the unit boxes from the fields.
    void FormPaint();
    void bbtnOkClick();
    void mkeHiLimitChange() {}
    void mkeLowLimitChange() {}

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* mkeHiLimit;
    QLineEdit* mkeLowLimit;
    QLabel* stxtHiUnit;
    QLabel* stxtLowUnit;
    QLabel* stxtHiFunc;
    QLabel* stxtLowFunc;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancel;
    QFrame* Panel1;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;

protected:
    void FormShow() override;
};

extern TDlgHiLowForm* DlgHiLowForm;
