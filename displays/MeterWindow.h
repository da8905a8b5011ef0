#pragma once
// A live display that lives under the main window's strip: it places itself at the left below the
// strip, a quarter of the screen wide; the user cannot close it (the program's end still can), and
// maximized it fills the screen below the strip.
#include "platform/ui/Form.h"

#include <QPoint>
#include <QSize>

class TMeterWindow : public TForm {
    Q_OBJECT
public:
    struct MinMaxInfo {
        QPoint maxPosition;
        QSize maxSize;
        QSize minTrackSize;
    };
    MinMaxInfo WMGetMinMaxInfo() const;

protected:
    using TForm::TForm;

    // Left 0, top at the main window's height, a quarter of the screen's width and a quarter of the
    // height below the strip; no smaller than the smallest tracking size.
    void PlaceUnderMainWindow();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};
