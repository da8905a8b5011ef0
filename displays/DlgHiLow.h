#pragma once
// The limit dialog: the comparator's upper and lower limits, typed by the user. It accepts only two
// numbers with the upper one above the lower one.
#include "platform/ui/Form.h"

#include <QColor>
#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Where the dialogs of the program generations differ: when a typed limit is taken, and the
// colours of the two labels.
struct LimitEntry {
    // At OK, both edits are converted and a text that is no number keeps the dialog open. While
    // typing, each change of an edit that leaves a number is taken at once, a change that leaves
    // none is refused with a box at that keystroke (the edit keeps what was typed), and OK only
    // checks that the limits make a range.
    bool whileTyping = false;
    QColor upperLabel;
    QColor lowerLabel;
};
extern const LimitEntry kLimitsAtOk;
extern const LimitEntry kLimitsWhileTyping;

class TDlgHiLowForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgHiLowForm(const LimitEntry& entry = kLimitsAtOk, QWidget* parent = nullptr);

    // Set by the comparator before showing, read by it after OK.
    double HiLimit = 0;
    double LowLimit = 0;
    uint32_t Code = 0;
    QString LimitPrefix;
    QString LimitUnit;

    // Fills the edits and the unit boxes from the fields.
    void FormPaint();
    void bbtnOkClick();
    void mkeHiLimitChange();
    void mkeLowLimitChange();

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

private:
    void TakeTyped(const QLineEdit* edit, double& limit);

    LimitEntry entry_;
};

extern TDlgHiLowForm* DlgHiLowForm;
