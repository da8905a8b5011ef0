#include "displays/Pictures.h"

#include <QFile>
#include <QHash>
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

QImage Render(const QString& name) {
    const QString svg = QStringLiteral(":/bitmaps/%1.svg").arg(name);
    if (QFile::exists(svg)) return RenderSvg(svg);
    QImage image(QStringLiteral(":/bitmaps/%1.png").arg(name));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The displays reload their pictures with every reading; each is drawn from its resource once.
// The windows use them in the GUI thread only.
QImage LoadBitmapResource(const QString& name) {
    static QHash<QString, QImage> cache;
    auto found = cache.find(name);
    if (found == cache.end()) found = cache.insert(name, Render(name));
    return *found;
}

QImage LoadBitmapResource(int id) {
    return LoadBitmapResource(QString::number(id));
}

// The digital meter changes its icon with every reading: each icon is drawn once, at the sizes a
// window list shows, so that setting it again costs no drawing and hands the window system little.
QIcon LoadIconResource(int id) {
    static QHash<int, QIcon> cache;
    auto found = cache.find(id);
    if (found == cache.end()) {
        const QIcon drawn(QStringLiteral(":/icons/%1.svg").arg(id));
        QIcon icon;
        for (int side : {16, 32}) icon.addPixmap(drawn.pixmap(side, side));
        found = cache.insert(id, icon);
    }
    return *found;
}
