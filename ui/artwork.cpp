// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/artwork.h"

#include <QGuiApplication>
#include <QList>
#include <QResource>

namespace {

// The pictures at their own size and the window icon are also kept as plain
// PPM, stored uncompressed, beside the PNG. Such a file needs no decoder: its
// pixels are used where the resource holds them. Not going through
// QImageReader at all also spares the start the look-up of the image plugins
// that the first image read that way costs.
QImage plainPicture(const QString& pngResource) {
    QString name = pngResource;
    name.replace(name.lastIndexOf(QLatin1Char('.')), 4, QStringLiteral(".ppm"));
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return decodePlainPpm(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                  static_cast<qsizetype>(resource.size())));
}

}  // namespace

QImage decodePlainPpm(const QByteArray& data) {
    const QList<QByteArray> header = data.left(32).split('\n');
    if (header.size() < 4 || header[0] != "P6" || header[2] != "255") return {};
    const QList<QByteArray> size = header[1].split(' ');
    if (size.size() != 2) return {};
    bool wide = false;
    bool tall = false;
    const int width = size[0].toInt(&wide);
    const int height = size[1].toInt(&tall);
    if (!wide || !tall || width <= 0 || height <= 0) return {};
    const qsizetype offset = header[0].size() + header[1].size() + header[2].size() + 3;
    // Divided rather than multiplied, so that no size overflows.
    const qsizetype pixelBytes = data.size() - offset;
    if (pixelBytes <= 0 || pixelBytes % 3 != 0 || pixelBytes / 3 % width != 0 ||
        pixelBytes / 3 / width != height)
        return {};
    const QImage inPlace(reinterpret_cast<const uchar*>(data.constData() + offset), width, height,
                         qsizetype{3} * width, QImage::Format_RGB888);
    // A copy of its own, so the image outlives the bytes it was read from.
    return inPlace.convertToFormat(QImage::Format_RGB32);
}

QPixmap loadArtwork(const QString& resource) {
    if (qApp->devicePixelRatio() > 1.0) {
        QString doubled = resource;
        doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap pm(doubled);
        if (!pm.isNull()) {
            pm.setDevicePixelRatio(2.0);
            return pm;
        }
    }
    const QImage plain = plainPicture(resource);
    return plain.isNull() ? QPixmap(resource) : QPixmap::fromImage(plain);
}
