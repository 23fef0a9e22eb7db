// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a high-DPI screen (run with QT_SCALE_FACTOR set): bands and
// lines stay on the picture, and the pictures use the double-size artwork.

#include <QLabel>
#include <QtTest>

#include <cmath>

#include "tests/design.h"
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
    for (const QString& name : design::namesUnder(QStringLiteral("picture.")))
        QTest::newRow(qPrintable(name)) << name << design::picture(name);
}

void HighDpiTest::picturesUseTheDoubleSizeArtwork() {
    QFETCH(QString, name);
    QFETCH(QSize, logical);
    MainWindow w;
    const QPixmap pm = w.findChild<QLabel*>(name)->pixmap();
    // As many device pixels as the screen has for the picture, or more: the
    // double-size artwork, as it is (Qt 6.4, 6.8) or brought to the screen's
    // scale (Qt 6.11 hands it back at 1.5 for a scale of 1.5), never the
    // plain one blown up.
    const qreal scale = qApp->devicePixelRatio();
    QVERIFY2(pm.width() >= std::ceil(logical.width() * scale) &&
                 pm.height() >= std::ceil(logical.height() * scale),
             qPrintable(QStringLiteral("%1x%2 device pixels at a ratio of %3")
                            .arg(pm.width())
                            .arg(pm.height())
                            .arg(pm.devicePixelRatio())));
    QVERIFY(pm.devicePixelRatio() >= scale);
    QCOMPARE(pm.deviceIndependentSize().toSize(), logical);  // the layout does not move
}

void HighDpiTest::bandsSitOnTheMiddleSection() {
    MainWindow w;
    skipAnimation(w);
    const QImage img = w.grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    QCOMPARE(dpr, qApp->devicePixelRatio());
    const QRect picture = control(w, "Image1")->geometry();
    const QStringList fills = design::list(QStringLiteral("colour.bands"));
    for (qsizetype i = 0; i < fills.size(); ++i) {
        const QWidget* band = control(w, qPrintable(QStringLiteral("franjas(%1)").arg(i)));
        // In picture pixels the bands cover x 171–265 and y 16–122, its middle section.
        const QRect inPicture = band->geometry().translated(-picture.topLeft());
        QVERIFY(QRect(171, 16, 95, 107).contains(inPicture));
        // The band is solid from its first device pixel to its last.
        const QRect device(QPointF(band->geometry().topLeft()).toPoint() * dpr, band->size() * dpr);
        for (QPoint p : {device.topLeft(), device.bottomRight() - QPoint(1, 1), device.center()})
            QCOMPARE(img.pixelColor(p), QColor::fromString(fills[i]));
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
    // Line1 and Line5, in logical pixels, under the first band.
    const int px = design::twipsPerPixel();
    const QLine line1 = design::line(QStringLiteral("Line1"));
    const QLine line5 = design::line(QStringLiteral("Line5"));
    // Each line's pixel, and that pixel's centre.
    const int column = line1.x1() / px;
    const int row = line5.y1() / px;
    const qreal x1 = column + 0.5;
    const qreal y5 = row + 0.5;
    for (int y : {215, 240, 265})
        QCOMPARE(img.pixelColor(QPointF(x1 * dpr, y * dpr).toPoint()), ink);
    for (int x : {212, 225, 235})
        QCOMPARE(img.pixelColor(QPointF(x * dpr, y5 * dpr).toPoint()), ink);
    QCOMPARE(img.pixelColor(QPointF((x1 + 4.5) * dpr, 240 * dpr).toPoint()),
             design::colour(QStringLiteral("colour.ground")));
}

QUEMBAR_WINDOW_TEST_MAIN(HighDpiTest)
#include "hidpi_test.moc"
