#pragma once
// The about box: model, program title, version, date, notices and the system, and in the
// programs on the USB cable, on a click on the icon, the cable's firmware version and serial
// number.
#include "platform/ui/Form.h"

#include <QStringList>
#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The lines after the model name: the string ids of the title, version, date and the two notices,
// and whether the icon reads the cable's lines.
struct AboutBoxContent {
    std::array<int, 5> ProgramStrings{1, 2, 3, 4, 5};
    bool CableLines = true;
};

class TDlgAboutForm : public TForm {
    Q_OBJECT
public:
    explicit TDlgAboutForm(QWidget* parent = nullptr, AboutBoxContent content = {});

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
    AboutBoxContent content_;
    QStringList lines_;
};

extern TDlgAboutForm* DlgAboutForm;
