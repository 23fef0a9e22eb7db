// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it opens: every control where the design puts it, and the
// look of what it draws.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/band.h"
#include "ui/leader_line.h"

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void geometryInTwips_data();
    void geometryInTwips();
    void labelsFitTheirText_data();
    void labelsFitTheirText();
    void leaderLines_data();
    void leaderLines();
    void windowAsLoaded();
    void windowManagerSeesAFixedWindow();
    void controlsAsLoaded();
    void textBoxes();
    void picturesUnscaled_data();
    void picturesUnscaled();
    void focusOrder();
    void drawingOrder();
    void renderedWindow();
    void hiddenBandUncoversThePicture();
};

// Left, Top, Width, Height in twips, as designed.
void LayoutTest::geometryInTwips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    const auto row = [](const char* name, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h);
    };
    row("Image1", 960, 1080, 6510, 2160);
    row("franjas(0)", 3525, 1320, 255, 1590);
    row("franjas(1)", 3885, 1320, 255, 1590);
    row("franjas(2)", 4245, 1320, 255, 1590);
    row("franjas(3)", 4680, 1320, 255, 1590);
    row("cmbcolor1", 1680, 3960, 1455, 315);
    row("cmbcolor2", 1680, 4440, 1455, 315);
    row("cmbcolor3", 1680, 4920, 1455, 315);
    row("cmbtolerancia", 1680, 5400, 1455, 315);
    row("cmdcalcular", 5400, 5760, 2175, 615);
    row("tabla", 5040, 3240, 2535, 2295);
    // Inside the frame, from the frame's own corner.
    row("txtO", 240, 360, 1215, 375);
    row("TxtKO", 240, 840, 1215, 375);
    row("TxtMO", 240, 1320, 1215, 375);
    row("TxtTol", 1080, 1800, 975, 375);
    row("Image4", 1320, 240, 780, 660);
    row("Image2", 1320, 720, 900, 660);
    row("Image3", 1320, 1200, 1020, 660);
}

void LayoutTest::geometryInTwips() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    MainWindow w;
    const QWidget* c = w.findChild<QWidget*>(name);
    QVERIFY2(c, qPrintable(name));
    // 15 twips make one pixel at 96 dpi; Qt scales pixels for high-DPI screens.
    QCOMPARE(c->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

// Labels size themselves to their text, so only their corner is fixed; what
// matters is that the text is whole and does not run into the lists.
void LayoutTest::labelsFitTheirText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rightLimit");  // twips; 0: no neighbour to the right
    QTest::newRow("Label1") << "Label1" << QPoint(600, 4080) << "Primer Valor:" << 1680;
    QTest::newRow("Label2") << "Label2" << QPoint(360, 4560) << "Segundo Valor:" << 1680;
    // The double colon is in the design.
    QTest::newRow("Label3") << "Label3" << QPoint(480, 5040) << "Tercer Valor::" << 1680;
    QTest::newRow("Label4") << "Label4" << QPoint(645, 5520) << "Tolerancia:" << 1680;
    QTest::newRow("Label6") << "Label6" << QPoint(1560, 240) << "Sacar el valor de una Resistencia"
                            << 8025;
    QTest::newRow("Label5") << "Label5" << QPoint(240, 1920) << "Tolerancia:" << 1080;
}

void LayoutTest::labelsFitTheirText() {
    QFETCH(QString, name);
    QFETCH(QPoint, corner);
    QFETCH(QString, text);
    QFETCH(int, rightLimit);
    MainWindow w;
    const auto* label = w.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), corner / 15);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(label->height() >= label->fontMetrics().height());
    QVERIFY2(label->geometry().right() < rightLimit / 15,
             qPrintable(QStringLiteral("right edge %1").arg(label->geometry().right())));
    QVERIFY(!label->autoFillBackground());
}

void LayoutTest::leaderLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLine>("twips");
    QTest::newRow("Line1") << "Line1" << QLine(3600, 3120, 3600, 4080);
    QTest::newRow("Line2") << "Line2" << QLine(3960, 3120, 3960, 4560);
    QTest::newRow("Line3") << "Line3" << QLine(4320, 3120, 4320, 5040);
    QTest::newRow("Line4") << "Line4" << QLine(4800, 3120, 4800, 5520);
    QTest::newRow("Line5") << "Line5" << QLine(3600, 4080, 3000, 4080);
    QTest::newRow("Line6") << "Line6" << QLine(3960, 4560, 2880, 4560);
    QTest::newRow("Line7") << "Line7" << QLine(4320, 5040, 2760, 5040);
    QTest::newRow("Line8") << "Line8" << QLine(4800, 5520, 2880, 5520);
}

void LayoutTest::leaderLines() {
    QFETCH(QString, name);
    QFETCH(QLine, twips);
    MainWindow w;
    const auto* line = w.findChild<LeaderLine*>(name);
    QVERIFY(line);
    QCOMPARE(line->line(),
             QLine(twips.x1() / 15, twips.y1() / 15, twips.x2() / 15, twips.y2() / 15));
    // The widget covers the whole stroke, caps included.
    const QRect stroke =
        QRect(line->line().p1(), line->line().p2()).normalized().adjusted(-1, -1, 1, 1);
    QVERIFY(line->geometry().contains(stroke));
}

void LayoutTest::windowAsLoaded() {
    MainWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("franjas"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Quembar Tarvolin          ======= Ilvaneth ======="));
    QCOMPARE(applicationTitleOf(w), QStringLiteral("Quembar Tarvolin"));
    // A thin strip: 8025 × 30 twips of client area, and not resizable.
    QCOMPARE(w.size(), QSize(535, 2));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags f = w.windowFlags();
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(f.testFlag(Qt::WindowTitleHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(w.autoFillBackground());
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(QImage(QStringLiteral(":/assets/icon-32.png")).size(), QSize(32, 32));
    QVERIFY(efecto(w)->isActive());
    QCOMPARE(efecto(w)->interval(), 1);
    QCOMPARE(efecto(w)->timerType(), Qt::PreciseTimer);
}

// What the window manager is told, read back from the X server itself.
void LayoutTest::windowManagerSeesAFixedWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty()) QSKIP("needs xprop");
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY_WITH_TIMEOUT(unrollOf(w).isDone(), 20000);

    QProcess p;
    p.start(xprop,
            {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("_NET_WM_NAME"),
             QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    QVERIFY(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Exactly the title, ten blanks and all, with nothing appended by Qt.
    QVERIFY2(out.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Quembar Tarvolin          "
                                         "======= Ilvaneth =======\"\n")),
             qPrintable(out));
    const QString size = QStringLiteral("%1 by %2").arg(w.width()).arg(w.height());
    QVERIFY2(out.contains(QStringLiteral("minimum size: ") + size), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("maximum size: ") + size), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(out));
}

void LayoutTest::controlsAsLoaded() {
    MainWindow w;
    const std::array<QColor, 4> colours{rgb(0x000000), rgb(0x000000), rgb(0x000000), rgb(0xBC9734)};
    for (int i = 0; i < 4; ++i) {
        const auto* band = control<Band>(w, qPrintable(QStringLiteral("franjas(%1)").arg(i)));
        QCOMPARE(band->fill(), colours[static_cast<std::size_t>(i)]);
        QVERIFY(!band->isHidden());
    }
    const std::array<std::pair<const char*, const char*>, 4> lists{{{"cmbcolor1", "Negro"},
                                                                    {"cmbcolor2", "Negro"},
                                                                    {"cmbcolor3", "Negro"},
                                                                    {"cmbtolerancia", "Oro"}}};
    for (const auto& [name, text] : lists) {
        const auto* list = control<QComboBox>(w, name);
        QVERIFY(list->isEditable());
        QCOMPARE(list->currentText(), QString::fromUtf8(text));
        QCOMPARE(list->currentIndex(), -1);
    }
    QCOMPARE(control<QComboBox>(w, "cmbcolor1")->palette().color(QPalette::Base),
             QColor(Qt::white));
    QCOMPARE(control<QComboBox>(w, "cmbtolerancia")->palette().color(QPalette::Base),
             QColor(Qt::white));

    const auto* calc = control<QPushButton>(w, "cmdcalcular");
    QCOMPARE(calc->text(), QStringLiteral("&Calcular"));
    QCOMPARE(calc->palette().color(QPalette::Button), QColor(Qt::white));

    const auto* tabla = control<QGroupBox>(w, "tabla");
    QVERIFY(tabla->isHidden());
    QCOMPARE(tabla->title(), QStringLiteral("Tabla de Resultados"));
    QCOMPARE(tabla->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(tabla->autoFillBackground());

    QCOMPARE(control<QLabel>(w, "Label6")->font().pointSizeF(), 15.75);
}

void LayoutTest::textBoxes() {
    MainWindow w;
    struct Box {
        const char* name;
        bool readOnly;
        QColor text;
    };
    const std::array<Box, 4> boxes{{{"txtO", true, rgb(0x000080)},
                                    {"TxtKO", true, rgb(0x000080)},
                                    {"TxtMO", true, rgb(0x000080)},
                                    {"TxtTol", false, rgb(0xC00000)}}};
    for (const Box& b : boxes) {
        const auto* box = control<QLineEdit>(w, b.name);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->isReadOnly(), b.readOnly);
        QVERIFY(!box->hasFrame());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->palette().color(QPalette::Text), b.text);
        QCOMPARE(box->font().pointSizeF(), 13.5);
        QCOMPARE(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    // An eleven-digit result stays on one line and scrolls inside its box.
    auto* txtO = control<QLineEdit>(w, "txtO");
    txtO->setText(QStringLiteral("99000000000"));
    QVERIFY(txtO->fontMetrics().horizontalAdvance(txtO->text()) > 0);
    QCOMPARE(txtO->height(), 25);
    txtO->setCursorPosition(0);
    txtO->end(false);
    QCOMPARE(txtO->cursorPosition(), 11);
    // Read-only boxes still let the text be selected and copied.
    txtO->selectAll();
    QCOMPARE(txtO->selectedText(), QStringLiteral("99000000000"));
}

void LayoutTest::picturesUnscaled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("Image1 resistor") << "Image1" << QSize(434, 144);
    QTest::newRow("Image4 ohm") << "Image4" << QSize(52, 44);
    QTest::newRow("Image2 kiloohm") << "Image2" << QSize(60, 44);
    QTest::newRow("Image3 megaohm") << "Image3" << QSize(68, 44);
}

void LayoutTest::picturesUnscaled() {
    QFETCH(QString, name);
    QFETCH(QSize, pixels);
    MainWindow w;
    const auto* picture = w.findChild<QLabel*>(name);
    QVERIFY(picture);
    const QPixmap pm = picture->pixmap();
    QVERIFY(!pm.isNull());
    QCOMPARE(pm.deviceIndependentSize().toSize(), pixels);
    QVERIFY(!picture->hasScaledContents());
    QCOMPARE(picture->size(), pixels);
    // What is shown is the drawing itself, whichever stored form it came from.
    const QString png = QStringLiteral(":/assets/%1.png")
                            .arg(QStringList{"resistor", "ohm", "kiloohm", "megaohm"}.at(
                                QStringList{"Image1", "Image4", "Image2", "Image3"}.indexOf(name)));
    QCOMPARE(pm.toImage().convertToFormat(QImage::Format_RGB32),
             QImage(png).convertToFormat(QImage::Format_RGB32));
    // The plain copy is there, so the program did not have to decode the PNG.
    QVERIFY(QFile::exists(QString(png).replace(QStringLiteral(".png"), QStringLiteral(".ppm"))));
}

void LayoutTest::focusOrder() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(QApplication::focusWidget(), control(w, "cmbcolor1"));

    const QStringList before{"cmbcolor1",     "cmbcolor2",   "cmbcolor3",
                             "cmbtolerancia", "cmdcalcular", "cmbcolor1"};
    for (qsizetype i = 1; i < before.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), before[i]);
    }

    // Once the frame is shown its boxes join the round.
    skipAnimation(w);
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(control(w, "tabla")->isVisible());
    control(w, "cmdcalcular")->setFocus();
    const QStringList after{"TxtKO", "TxtMO", "txtO", "TxtTol", "cmbcolor1"};
    for (const QString& name : after) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

// Siblings are painted in the order they were made: later ones lie on top.
void LayoutTest::drawingOrder() {
    MainWindow w;
    QStringList order;
    for (QObject* c : w.children())
        if (c->isWidgetType()) order << c->objectName();
    const QStringList backToFront{
        "Image1",    "franjas(0)", "franjas(1)", "franjas(2)",    "franjas(3)",  "Line1",
        "Line2",     "Line3",      "Line4",      "Line5",         "Line6",       "Line7",
        "Line8",     "Label1",     "Label2",     "Label3",        "Label4",      "Label6",
        "cmbcolor1", "cmbcolor2",  "cmbcolor3",  "cmbtolerancia", "cmdcalcular", "tabla"};
    QCOMPARE(order, backToFront);
}

namespace {

QColor pixel(const QImage& img, QPoint at) { return img.pixelColor(at * img.devicePixelRatio()); }

QImage grabAtWorkingHeight(MainWindow& w) {
    skipAnimation(w);
    return w.grab().toImage();
}

}  // namespace

void LayoutTest::renderedWindow() {
    MainWindow w;
    const QImage img = grabAtWorkingHeight(w);
    // Band centres: bands span x 235–251, 259–275, 283–299, 312–328; y 88–193.
    QCOMPARE(pixel(img, {243, 140}), rgb(0x000000));
    QCOMPARE(pixel(img, {267, 140}), rgb(0x000000));
    QCOMPARE(pixel(img, {291, 140}), rgb(0x000000));
    QCOMPARE(pixel(img, {320, 140}), rgb(0xBC9734));
    // A band is opaque edge to edge, and the body shows between bands.
    QCOMPARE(pixel(img, {235, 88}), rgb(0x000000));
    QCOMPARE(pixel(img, {251, 193}), rgb(0x000000));
    QVERIFY(pixel(img, {255, 140}) != rgb(0x000000));

    const QColor ink = w.palette().color(QPalette::WindowText);
    // Line1 runs down x 239–241 from under the body to the height of Line5.
    for (int y : {212, 240, 270}) {
        QCOMPARE(pixel(img, {240, y}), ink);
        QCOMPARE(pixel(img, {239, y}), ink);
        QCOMPARE(pixel(img, {241, y}), ink);
        QCOMPARE(pixel(img, {243, y}), QColor(Qt::white));  // 3 pixels wide, no more
    }
    // Line5 runs left to the list's edge, the corner filled.
    for (int x : {212, 225, 240}) QCOMPARE(pixel(img, {x, 272}), ink);
    // Line8, the longest horizontal one, ends under cmbtolerancia.
    QCOMPARE(pixel(img, {250, 368}), ink);
    QCOMPARE(pixel(img, {320, 340}), ink);

    // White background away from everything.
    for (QPoint p : {QPoint(5, 5), QPoint(530, 100), QPoint(5, 460), QPoint(300, 440)})
        QCOMPARE(pixel(img, p), QColor(Qt::white));
    // The resistor's body colour shows around the bands.
    const QColor body = pixel(img, {64 + 120, 72 + 70});
    QVERIFY2(qAbs(body.red() - 0xD8) < 40 && qAbs(body.green() - 0xAB) < 40 &&
                 qAbs(body.blue() - 0x7A) < 40,
             qPrintable(body.name()));
}

void LayoutTest::hiddenBandUncoversThePicture() {
    MainWindow w;
    skipAnimation(w);
    auto* band = control<Band>(w, "franjas(3)");
    const QImage picture = control<QLabel>(w, "Image1")->pixmap().toImage();
    const QPoint inBand(320, 140);
    const QPoint inPicture = inBand - control(w, "Image1")->pos();

    band->hide();
    const QImage hidden = w.grab().toImage();
    QCOMPARE(pixel(hidden, inBand), pixel(picture, inPicture));
    QVERIFY(pixel(hidden, inBand) != rgb(0xBC9734));

    band->show();
    QCOMPARE(pixel(w.grab().toImage(), inBand), rgb(0xBC9734));
}

QUEMBAR_WINDOW_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
