// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time helper: writes a PNG picture again as binary PPM (P6), which the
// program can use straight from its resources without decoding anything.
// Usage: ppm-from-png IN.png OUT.ppm

#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ppm-from-png IN.png OUT.ppm\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "ppm-from-png: cannot read %s\n", argv[1]);
        return 1;
    }
    // PPM has no alpha: flatten onto white, as the pictures are shown.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const double a = c.alphaF();
                flat.setPixelColor(x, y,
                                   QColor::fromRgbF(static_cast<float>(c.redF() * a + 1 - a),
                                                    static_cast<float>(c.greenF() * a + 1 - a),
                                                    static_cast<float>(c.blueF() * a + 1 - a)));
            }
        image = flat;
    }
    if (!image.convertToFormat(QImage::Format_RGB888)
             .save(QString::fromLocal8Bit(argv[2]), "PPM")) {
        std::fprintf(stderr, "ppm-from-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
