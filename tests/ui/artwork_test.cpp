// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures as the window gets them, and the reader of the plain PPM
// copies: what it takes, and everything it turns away.

#include <QtTest>

#include "ui/artwork.h"

namespace {

QByteArray ppm(const QByteArray& header, qsizetype pixelBytes) {
    return header + QByteArray(pixelBytes, '\x7f');
}

}  // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPlainPpm();
    void rejects_data();
    void rejects();
    void plainCopiesShowWhatThePngShows();
};

void ArtworkTest::readsAPlainPpm() {
    // Two pixels, red then blue.
    const QImage img = decodePlainPpm(QByteArray("P6\n2 1\n255\n\xff\x00\x00\x00\x00\xff", 17));
    QCOMPARE(img.size(), QSize(2, 1));
    QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(1, 0), qRgb(0, 0, 255));
}

void ArtworkTest::rejects_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ASCII PPM") << ppm("P3\n1 1\n255\n", 3);
    QTest::newRow("16 bits a channel") << ppm("P6\n1 1\n65535\n", 6);
    QTest::newRow("a comment") << ppm("P6\n# made here\n1 1\n255\n", 3);
    QTest::newRow("blanks for newlines") << ppm("P6 1 1 255\n", 3);
    QTest::newRow("no height") << ppm("P6\n1\n255\n", 3);
    QTest::newRow("not a number") << ppm("P6\none 1\n255\n", 3);
    QTest::newRow("zero width") << ppm("P6\n0 1\n255\n", 0);
    QTest::newRow("negative height") << ppm("P6\n1 -1\n255\n", 3);
    QTest::newRow("a pixel short") << ppm("P6\n2 2\n255\n", 9);
    QTest::newRow("a byte too many") << ppm("P6\n1 1\n255\n", 4);
    // A size whose pixels would not fit in memory is no reason to try.
    QTest::newRow("huge size") << ppm("P6\n2000000000 2000000000\n255\n", 3);
}

void ArtworkTest::rejects() {
    QFETCH(QByteArray, data);
    QVERIFY(decodePlainPpm(data).isNull());
}

void ArtworkTest::plainCopiesShowWhatThePngShows() {
    // Where the plain copy is used, the window gets the PNG's own pixels.
    if (qApp->devicePixelRatio() > 1.0) QSKIP("the double-size drawings have no plain copies");
    for (const char* name : {"resistor", "ohm", "kiloohm", "megaohm", "icon-32"}) {
        const QString resource = QStringLiteral(":/assets/%1.png").arg(QLatin1String(name));
        const QImage png = QImage(resource).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!png.isNull(), name);
        QCOMPARE(loadArtwork(resource).toImage().convertToFormat(QImage::Format_RGB32), png);
    }
}

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
