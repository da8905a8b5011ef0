#pragma once
// The about box: model, program title, version, date, notices and the system, and on a click on
// the icon the cable's firmware version and serial number.
#include "platform/ui/Form.h"

#include <QStringList>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TDlgAboutForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgAboutForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1;
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* ImageLogo;
    QPlainTextEdit* Memo1;

    void FormCreate();
    void Image1Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLine(int line, const QString& text);
    QStringList lines_;
};

extern TDlgAboutForm* DlgAboutForm;
