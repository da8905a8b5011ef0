#include "displays/BufferedForm.h"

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

void TBufferedForm::paintEvent(QPaintEvent*) {
    const QImage& surface = Canvas();
    QPainter painter(this);
    painter.drawImage(0, 0, surface);
}
