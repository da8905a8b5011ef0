#pragma once
// The bitmaps and icons of the live displays, drawn for this program and kept as resources.
#include <QIcon>
#include <QImage>
#include <QString>

// Bitmap resource by number (11, 60, ...) or name ("alart"), at its own size; a null image if missing.
QImage LoadBitmapResource(int id);
QImage LoadBitmapResource(const QString& name);
QIcon LoadIconResource(int id);
