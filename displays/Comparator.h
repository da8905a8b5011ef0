#pragma once
#include "platform/ui/Form.h"

#include <QPixmap>

class QPushButton;

class TComparatorForm : public TForm {
    Q_OBJECT
public:
    explicit TComparatorForm(QWidget* parent = nullptr);

    // The limits the user set; taken from the settings when the window is created.
    double HiLimit = 0;
    double LowLimit = 0;

    QPixmap FrameBitmap; // resource 12
    QPushButton* bbtnAlart;
    QPushButton* bbtnHiLowLimit;
};

extern TComparatorForm* ComparatorForm;
