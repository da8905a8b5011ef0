#include "displays/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QImage RenderSvg(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

QImage LoadBitmapResource(const QString& name) {
    const QString svg = QStringLiteral(":/bitmaps/%1.svg").arg(name);
    if (QFile::exists(svg)) return RenderSvg(svg);
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(name));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage LoadBitmapResource(int id) {
    return LoadBitmapResource(QString::number(id));
}

QIcon LoadIconResource(int id) {
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(id));
}
