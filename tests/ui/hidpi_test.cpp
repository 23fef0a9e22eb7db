// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a high-DPI screen (run with QT_SCALE_FACTOR set): bands and
// lines stay on the picture, and the pictures use the double-size artwork.

#include <QLabel>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/band.h"
#include "ui/leader_line.h"

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesUseTheDoubleSizeArtwork_data();
    void picturesUseTheDoubleSizeArtwork();
    void bandsSitOnTheMiddleSection();
    void pictureIsDrawnPixelForPixel();
    void linesKeepTheirPlace();
};

void HighDpiTest::initTestCase() {
    if (qApp->devicePixelRatio() <= 1.0) QSKIP("run with QT_SCALE_FACTOR above 1");
}

void HighDpiTest::picturesUseTheDoubleSizeArtwork_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logical");
    QTest::newRow("Image1") << "Image1" << QSize(434, 144);
    QTest::newRow("Image4") << "Image4" << QSize(52, 44);
    QTest::newRow("Image2") << "Image2" << QSize(60, 44);
    QTest::newRow("Image3") << "Image3" << QSize(68, 44);
}

void HighDpiTest::picturesUseTheDoubleSizeArtwork() {
    QFETCH(QString, name);
    QFETCH(QSize, logical);
    MainWindow w;
    const QPixmap pm = w.findChild<QLabel*>(name)->pixmap();
    QCOMPARE(pm.devicePixelRatio(), 2.0);
    QCOMPARE(pm.size(), logical * 2);
    QCOMPARE(pm.deviceIndependentSize().toSize(), logical);  // the layout does not move
}

void HighDpiTest::bandsSitOnTheMiddleSection() {
    MainWindow w;
    skipAnimation(w);
    const QImage img = w.grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    QCOMPARE(dpr, qApp->devicePixelRatio());
    const QRect picture = control(w, "Image1")->geometry();
    const std::array<QColor, 4> fills{rgb(0x000000), rgb(0x000000), rgb(0x000000), rgb(0xBC9734)};
    for (int i = 0; i < 4; ++i) {
        const QWidget* band = control(w, qPrintable(QStringLiteral("franjas(%1)").arg(i)));
        // In picture pixels the bands cover x 171–265 and y 16–122, its middle section.
        const QRect inPicture = band->geometry().translated(-picture.topLeft());
        QVERIFY(QRect(171, 16, 95, 107).contains(inPicture));
        // The band is solid from its first device pixel to its last.
        const QRect device(QPointF(band->geometry().topLeft()).toPoint() * dpr, band->size() * dpr);
        for (QPoint p : {device.topLeft(), device.bottomRight() - QPoint(1, 1), device.center()})
            QCOMPARE(img.pixelColor(p), fills[static_cast<std::size_t>(i)]);
    }
}

void HighDpiTest::pictureIsDrawnPixelForPixel() {
    if (qApp->devicePixelRatio() != 2.0) QSKIP("exact at a scale of 2");
    MainWindow w;
    skipAnimation(w);
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage art =
        QImage(QStringLiteral(":/assets/resistor@2x.png")).convertToFormat(QImage::Format_RGB32);
    const QPoint origin = control(w, "Image1")->pos() * 2;
    // Away from the bands and lines, every pixel on screen is the artwork's own:
    // drawn unscaled, not blown up from the small picture.
    QRegion covered;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (qobject_cast<Band*>(c) || qobject_cast<LeaderLine*>(c))
            covered += QRect(c->geometry().topLeft() * 2, c->size() * 2);
    int compared = 0;
    for (int y = 0; y < art.height(); y += 3) {
        for (int x = 0; x < art.width(); x += 3) {
            const QPoint p = origin + QPoint(x, y);
            if (covered.contains(p)) continue;
            ++compared;
            if (img.pixel(p) != art.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(compared > 10000);
}

void HighDpiTest::linesKeepTheirPlace() {
    MainWindow w;
    skipAnimation(w);
    const QImage img = w.grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    const QColor ink = w.palette().color(QPalette::WindowText);
    // Line1 at x 240 and Line5 at y 272, in logical pixels, under the first band.
    for (int y : {215, 240, 265})
        QCOMPARE(img.pixelColor(QPointF(240.5 * dpr, y * dpr).toPoint()), ink);
    for (int x : {212, 225, 235})
        QCOMPARE(img.pixelColor(QPointF(x * dpr, 272.5 * dpr).toPoint()), ink);
    QCOMPARE(img.pixelColor(QPointF(245 * dpr, 240 * dpr).toPoint()), QColor(Qt::white));
}

QUEMBAR_WINDOW_TEST_MAIN(HighDpiTest)
#include "hidpi_test.moc"
