#pragma once
// A window drawn into a kept back buffer, which the paint handler puts on the screen; the needles
// are drawn into it in XOR mode, as the meters' faces were, so the buffer must outlive a repaint.
#include "platform/ui/Form.h"

#include <QImage>

class TBufferedForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;

    // What the window shows now, as the paint handler puts it on the screen.
    const QImage& Surface() { return Canvas(); }

protected:
    // The back buffer; a new size gives a new buffer that FormPaint() draws afresh, as an
    // uncovered window is.
    QImage& Canvas();
    // A handler that changes what FormPaint() draws calls this before it changes anything: a
    // buffer due for a new size is then drawn from the state before the change, and the handler's
    // strokes (an inverted needle taken away, another put in) work on it as on the screen.
    void PrepareCanvas() { Canvas(); }
    virtual void FormPaint() = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
    bool painting_ = false;
};
