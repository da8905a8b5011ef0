#include "displays/BufferedForm.h"

#include <QPaintEvent>
#include <QPainter>

QImage& TBufferedForm::Canvas() {
    if (canvas_.size() != size() && !painting_) {
        canvas_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        canvas_.fill(palette().color(QPalette::Window));
        painting_ = true;
        FormPaint();
        painting_ = false;
    }
    return canvas_;
}

void TBufferedForm::paintEvent(QPaintEvent* event) {
    const QImage& surface = Canvas();
    QPainter painter(this);
    // Only what was drawn since the last paint: a needle's lines, a lamp.
    for (const QRect& rect : event->region()) painter.drawImage(rect, surface, rect);
}
