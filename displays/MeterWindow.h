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
    // Maximized below the strip, across the screen; never smaller than a quarter of that.
    std::optional<TMinMaxInfo> WMGetMinMaxInfo() const override;

protected:
    using TForm::TForm;

    // Left 0, top at the main window's height, a quarter of the screen's width and a quarter of the
    // height below the strip, with a single border.
    void PlaceUnderMainWindow();

    void closeEvent(QCloseEvent* event) override;
};
