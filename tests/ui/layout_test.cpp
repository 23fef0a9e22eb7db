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

#include "tests/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/band.h"
#include "ui/leader_line.h"

// Checks the opened window against the design's own numbers, texts and colours, which the tests
// fetch by key through the design functions rather than repeating them here. Each test builds its
// own MainWindow, so a test may resize, hide or type without upsetting the next. The _data
// functions supply object names that serve both to find the widget and to look up its design
// entry. Design positions are in twips and pass through inPixels before they are compared with
// Qt's geometry. Tests that read state work on a window that is not shown, while those that need
// the full height first skip the opening animation or wait for it to end.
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

namespace {

// Each number is divided by itself and the fraction dropped, so a right edge can differ from the
// converted right edge. If a pixel were 15 twips, x 100 and width 100 would both give 6, ending at
// 12, though 200 / 15 gives 13.
QRect inPixels(const QRect& twips) {
    const int px = design::twipsPerPixel();
    return {twips.x() / px, twips.y() / px, twips.width() / px, twips.height() / px};
}

// The two ends keep their order, so a line designed from right to left still has its larger x in
// x1. The sample points in renderedWindow rely on that.
QLine inPixels(const QLine& twips) {
    const int px = design::twipsPerPixel();
    return {twips.x1() / px, twips.y1() / px, twips.x2() / px, twips.y2() / px};
}

}  // namespace

// Left, Top, Width, Height in twips, as designed.
void LayoutTest::geometryInTwips_data() {
    QTest::addColumn<QString>("name");
    // Labels size themselves to their text (labelsFitTheirText).
    for (const QString& name : design::namesUnder(QStringLiteral("rect.")))
        if (!name.startsWith(QLatin1String("Label"))) QTest::newRow(qPrintable(name)) << name;
}

// geometry() counts from the parent's corner, so the design's rect for a control nested in another
// widget must count from that widget and not from the window.
void LayoutTest::geometryInTwips() {
    QFETCH(QString, name);
    MainWindow w;
    const QWidget* c = w.findChild<QWidget*>(name);
    // A failed check returns from the test here, before the null pointer would be used below.
    QVERIFY2(c, qPrintable(name));
    // Qt scales pixels for high-DPI screens by itself.
    QCOMPARE(c->geometry(), inPixels(design::rect(name)));
}

// Labels size themselves to their text, so only their corner is fixed; what
// matters is that the text is whole and does not run into the lists.
void LayoutTest::labelsFitTheirText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rightNeighbour");  // none: the window's edge
    QTest::newRow("Label1") << "Label1" << "cmbcolor1";
    QTest::newRow("Label2") << "Label2" << "cmbcolor2";
    // The double colon is in the design.
    QTest::newRow("Label3") << "Label3" << "cmbcolor3";
    QTest::newRow("Label4") << "Label4" << "cmbtolerancia";
    QTest::newRow("Label6") << "Label6" << "";
    // The label's right edge and its neighbour's left edge are each relative to their parent, so a
    // pair in this table has to share one.
    QTest::newRow("Label5") << "Label5" << "TxtTol";
}

void LayoutTest::labelsFitTheirText() {
    QFETCH(QString, name);
    QFETCH(QString, rightNeighbour);
    const QString text = design::text(QStringLiteral("text.") + name);
    // Still in twips, from either source; it is divided down to pixels where it is compared.
    const int rightLimit = rightNeighbour.isEmpty()
                               ? design::integer(QStringLiteral("client.width"))
                               : design::rect(rightNeighbour).left();
    MainWindow w;
    const auto* label = w.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), inPixels(design::rect(name)).topLeft());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY(label->height() >= label->fontMetrics().height());
    // right() is the last column inside the label, so the strict comparison allows touching but no
    // overlap: a label at 10 and 20 wide ends at 29, which passes with a neighbour at 30 and fails
    // with one at 29.
    QVERIFY2(label->geometry().right() < rightLimit / design::twipsPerPixel(),
             qPrintable(QStringLiteral("right edge %1").arg(label->geometry().right())));
    QVERIFY(!label->autoFillBackground());
}

void LayoutTest::leaderLines_data() {
    QTest::addColumn<QString>("name");
    // The names come back without the prefix, hence "Line" put in front again. The longer prefix
    // matters: "line.width" also begins with "line." but is a number, not a line.
    for (const QString& name : design::namesUnder(QStringLiteral("line.Line")))
        QTest::newRow(qPrintable(QStringLiteral("Line") + name)) << QStringLiteral("Line") + name;
}

void LayoutTest::leaderLines() {
    QFETCH(QString, name);
    MainWindow w;
    const auto* line = w.findChild<LeaderLine*>(name);
    QVERIFY(line);
    QCOMPARE(line->line(), inPixels(design::line(name)));
    // The widget covers the whole stroke, caps included.
    const int half = design::integer(QStringLiteral("line.width")) / 2;
    // normalized() gives a positive size to a line that runs leftwards or upwards, so that the
    // adjustment widens it. With a half width of 1, a line from 10 to 20 at y 5 needs 9 to 21
    // across and 4 to 6 down.
    const QRect stroke =
        QRect(line->line().p1(), line->line().p2()).normalized().adjusted(-half, -half, half, half);
    QVERIFY(line->geometry().contains(stroke));
}

// No events are processed in this test, so no timer can fire and the size read is the one the
// constructor left. Showing the window or waiting here would let the opening animation change it.
void LayoutTest::windowAsLoaded() {
    MainWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("franjas"));
    QCOMPARE(w.windowTitle(), design::text(QStringLiteral("text.title")));
    QCOMPARE(applicationTitleOf(w), design::text(QStringLiteral("text.application")));
    // A thin strip of client area, and not resizable.
    QCOMPARE(w.size(), QSize(design::integer(QStringLiteral("client.width")),
                             design::integer(QStringLiteral("client.strip"))) /
                           design::twipsPerPixel());
    // Equal limits are what make the window fixed; the missing maximize button alone would still
    // leave its edges free to drag.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags f = w.windowFlags();
    QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(f.testFlag(Qt::WindowTitleHint));
    QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(w.palette().color(QPalette::Window), design::colour(QStringLiteral("colour.ground")));
    QVERIFY(w.autoFillBackground());
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(32, 32)));
    QCOMPARE(QImage(QStringLiteral(":/assets/icon-32.png")).size(), QSize(32, 32));
    // The timer is already running once the window is constructed, before anything is shown.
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
    // The size limits are compared with the window's height further down, so the height must have
    // stopped changing before xprop takes its reading. The 20 seconds are an upper bound, not a
    // delay.
    QTRY_VERIFY_WITH_TIMEOUT(unrollOf(w).isDone(), 20000);

    QProcess p;
    p.start(xprop,
            {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("_NET_WM_NAME"),
             QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    // This is false as well when xprop fails to start, so the output is read only after a run that
    // ended.
    QVERIFY(p.waitForFinished(10000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Exactly the title, ten blanks and all, with nothing appended by Qt.
    QVERIFY2(out.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"\n")
                              .arg(design::text(QStringLiteral("text.title")))),
             qPrintable(out));
    const QString size = QStringLiteral("%1 by %2").arg(w.width()).arg(w.height());
    QVERIFY2(out.contains(QStringLiteral("minimum size: ") + size), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("maximum size: ") + size), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")), qPrintable(out));
    // This also gives the two checks above their weight: if the window manager had not set the
    // list of allowed actions, they would pass on an absent property, and this one would fail.
    QVERIFY2(out.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(out));
}

void LayoutTest::controlsAsLoaded() {
    MainWindow w;
    const QStringList colours = design::list(QStringLiteral("colour.bands"));
    // As many bands as the design gives colours for, each in its colour.
    QCOMPARE(w.findChildren<Band*>().size(), colours.size());
    // The index ties the two together: colour i of the design's list belongs to the band named
    // franjas(i), so reordering the list recolours the bands.
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const auto* band = control<Band>(w, qPrintable(QStringLiteral("franjas(%1)").arg(i)));
        QCOMPARE(band->fill(), QColor::fromString(colours[i]));
        // isHidden() rather than isVisible(), because the window itself is not shown: isVisible()
        // would be false for each child, while isHidden() tells whether this one was hidden
        // explicitly.
        QVERIFY(!band->isHidden());
    }
    const QString colour = design::text(QStringLiteral("text.initial.colour"));
    const QString tolerance = design::text(QStringLiteral("text.initial.tolerance"));
    const std::array<std::pair<const char*, QString>, 4> lists{{{"cmbcolor1", colour},
                                                                {"cmbcolor2", colour},
                                                                {"cmbcolor3", colour},
                                                                {"cmbtolerancia", tolerance}}};
    for (const auto& [name, text] : lists) {
        const auto* list = control<QComboBox>(w, name);
        QVERIFY(list->isEditable());
        QCOMPARE(list->currentText(), text);
        // The initial text is a prompt in the edit field and not a chosen entry; -1 is Qt's index
        // for no selection.
        QCOMPARE(list->currentIndex(), -1);
    }
    const QColor ground = design::colour(QStringLiteral("colour.ground"));
    // The two middle lists are left out on purpose of this check: they take their field colour
    // from the desktop palette, as the dark palette test requires.
    QCOMPARE(control<QComboBox>(w, "cmbcolor1")->palette().color(QPalette::Base), ground);
    QCOMPARE(control<QComboBox>(w, "cmbtolerancia")->palette().color(QPalette::Base), ground);

    const auto* calc = control<QPushButton>(w, "cmdcalcular");
    QCOMPARE(calc->text(), design::text(QStringLiteral("text.cmdcalcular")));
    QCOMPARE(calc->palette().color(QPalette::Button), ground);

    const auto* tabla = control<QGroupBox>(w, "tabla");
    QVERIFY(tabla->isHidden());
    QCOMPARE(tabla->title(), design::text(QStringLiteral("text.tabla")));
    QCOMPARE(tabla->palette().color(QPalette::Window), ground);
    QVERIFY(tabla->autoFillBackground());

    QCOMPARE(control<QLabel>(w, "Label6")->font().pointSizeF(),
             design::number(QStringLiteral("font.heading")));
}

// The results are read-only and share one text colour, while TxtTol accepts typing and has a
// colour of its own. The table holds these differences, and the loop checks what the four boxes
// have in common.
void LayoutTest::textBoxes() {
    MainWindow w;
    struct Box {
        const char* name;
        bool readOnly;
        QColor text;
    };
    const QColor values = design::colour(QStringLiteral("colour.values"));
    const std::array<Box, 4> boxes{
        {{"txtO", true, values},
         {"TxtKO", true, values},
         {"TxtMO", true, values},
         {"TxtTol", false, design::colour(QStringLiteral("colour.tolerance"))}}};
    for (const Box& b : boxes) {
        const auto* box = control<QLineEdit>(w, b.name);
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->isReadOnly(), b.readOnly);
        QVERIFY(!box->hasFrame());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->palette().color(QPalette::Text), b.text);
        QCOMPARE(box->font().pointSizeF(), design::number(QStringLiteral("font.results")));
        // Masked, so that a wider policy such as Qt::StrongFocus, which includes TabFocus, passes
        // too.
        QCOMPARE(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    // An eleven-digit result stays on one line and scrolls inside its box.
    auto* txtO = control<QLineEdit>(w, "txtO");
    txtO->setText(QStringLiteral("99000000000"));
    QVERIFY(txtO->fontMetrics().horizontalAdvance(txtO->text()) > 0);
    QCOMPARE(txtO->height(),
             design::rect(QStringLiteral("txtO")).height() / design::twipsPerPixel());
    // setText() leaves the cursor at the end, so it is sent to the start first; otherwise end()
    // would have nothing to move. Position 11 is then the place after the last of the eleven
    // digits.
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
    for (const char* name : {"Image1 resistor", "Image4 ohm", "Image2 kiloohm", "Image3 megaohm"}) {
        // The first word of the row's name is the widget's name and the design's key; the second
        // only makes the test output readable. "Image4 ohm" yields "Image4".
        const QString control = QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
        QTest::newRow(name) << control << design::picture(control);
    }
}

// The expected PNG is found by position in two parallel lists below, so a new picture needs an
// entry at the same place in both. A name missing from the second list gives index -1, which at()
// does not accept.
void LayoutTest::picturesUnscaled() {
    QFETCH(QString, name);
    QFETCH(QSize, pixels);
    MainWindow w;
    const auto* picture = w.findChild<QLabel*>(name);
    QVERIFY(picture);
    const QPixmap pm = picture->pixmap();
    QVERIFY(!pm.isNull());
    // Divided by the pixmap's own pixel ratio, so artwork stored at double size still counts as
    // the designed size.
    QCOMPARE(pm.deviceIndependentSize().toSize(), pixels);
    QVERIFY(!picture->hasScaledContents());
    QCOMPARE(picture->size(), pixels);
    // What is shown is the drawing itself, whichever stored form it came from.
    const QString png = QStringLiteral(":/assets/%1.png")
                            .arg(QStringList{"resistor", "ohm", "kiloohm", "megaohm"}.at(
                                QStringList{"Image1", "Image4", "Image2", "Image3"}.indexOf(name)));
    // Both sides are brought to one format first, so that a mere difference in how the pixels are
    // stored does not count as a difference in the drawing.
    QCOMPARE(pm.toImage().convertToFormat(QImage::Format_RGB32),
             QImage(png).convertToFormat(QImage::Format_RGB32));
    // The plain copy is there, so the program did not have to decode the PNG.
    QVERIFY(QFile::exists(QString(png).replace(QStringLiteral(".png"), QStringLiteral(".ppm"))));
}

void LayoutTest::focusOrder() {
    MainWindow w;
    w.show();
    // Without an active window there may be no focus widget, and the key clicks below would have
    // no target.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(QApplication::focusWidget(), control(w, "cmbcolor1"));

    const QStringList before{"cmbcolor1",     "cmbcolor2",   "cmbcolor3",
                             "cmbtolerancia", "cmdcalcular", "cmbcolor1"};
    // Starts at 1 because the first entry already has the focus. The last entry is the first list
    // again, which shows that the boxes of the hidden frame are skipped.
    for (qsizetype i = 1; i < before.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), before[i]);
    }

    // Once the frame is shown its boxes join the round.
    skipAnimation(w);
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(control(w, "tabla")->isVisible());
    // Gives the second round a known start, wherever the shortcut left the focus. The list below
    // therefore begins with the button's successor, not with the button.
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
    // children() holds direct children only, so the boxes inside the frame do not appear, and the
    // type check drops timers and other objects that are not widgets.
    for (QObject* c : w.children())
        if (c->isWidgetType()) order << c->objectName();
    const QStringList backToFront{
        "Image1",    "franjas(0)", "franjas(1)", "franjas(2)",    "franjas(3)",  "Line1",
        "Line2",     "Line3",      "Line4",      "Line5",         "Line6",       "Line7",
        "Line8",     "Label1",     "Label2",     "Label3",        "Label4",      "Label6",
        "cmbcolor1", "cmbcolor2",  "cmbcolor3",  "cmbtolerancia", "cmdcalcular", "tabla"};
    // The whole list is compared, so a widget added directly to the window fails here until it is
    // given its place in the stack.
    QCOMPARE(order, backToFront);
}

namespace {

// Takes a point in logical pixels and scales it to the image's device pixels: at a ratio of 2,
// (10, 5) reads the pixel at (20, 10).
QColor pixel(const QImage& img, QPoint at) { return img.pixelColor(at * img.devicePixelRatio()); }

// The animation has to be skipped before the grab, since the window opens as a thin strip and most
// sample points would lie outside the image.
QImage grabAtWorkingHeight(MainWindow& w) {
    skipAnimation(w);
    return w.grab().toImage();
}

}  // namespace

void LayoutTest::renderedWindow() {
    MainWindow w;
    const QImage img = grabAtWorkingHeight(w);
    const QStringList colours = design::list(QStringLiteral("colour.bands"));
    QList<QRect> bands;
    for (qsizetype i = 0; i < colours.size(); ++i) {
        bands << inPixels(design::rect(QStringLiteral("franjas(%1)").arg(i)));
        // Each band's centre in its colour.
        QCOMPARE(pixel(img, bands[i].center()), QColor::fromString(colours[i]));
    }
    // A band is opaque edge to edge, and the body shows between bands.
    const QColor first = QColor::fromString(colours[0]);
    QCOMPARE(pixel(img, bands[0].topLeft()), first);
    QCOMPARE(pixel(img, bands[0].bottomRight()), first);
    // The point halfway across the gap: with one band ending at 40 and the next starting at 50,
    // column 45 is read.
    QVERIFY(pixel(img, {(bands[0].right() + bands[1].left()) / 2, bands[0].center().y()}) != first);

    const QColor ink = w.palette().color(QPalette::WindowText);
    const QColor ground = design::colour(QStringLiteral("colour.ground"));
    const int half = design::integer(QStringLiteral("line.width")) / 2;
    // Line1 runs down from under the body to the height of Line5, as wide as
    // designed and no wider.
    const QLine line1 = inPixels(design::line(QStringLiteral("Line1")));
    for (int y : {line1.y1() + 4, (line1.y1() + line1.y2()) / 2, line1.y2() - 2}) {
        // With a line width of 3, half is 1 and dx runs over -1, 0 and 1, the three columns of the
        // stroke.
        for (int dx = -half; dx <= half; ++dx) QCOMPARE(pixel(img, {line1.x1() + dx, y}), ink);
        // Two past the stroke's last column's offset leaves one column unchecked: with half at 1
        // the stroke ends at x1 + 1, and x1 + 3 must be ground.
        QCOMPARE(pixel(img, {line1.x1() + half + 2, y}), ground);
    }
    // Line5 runs left to the list's edge, the corner filled.
    const QLine line5 = inPixels(design::line(QStringLiteral("Line5")));
    // x2 is the left end, so the samples go from 12 pixels inside it to the middle and then to x1,
    // the corner where Line1 arrives.
    for (int x : {line5.x2() + 12, (line5.x1() + line5.x2()) / 2, line5.x1()})
        QCOMPARE(pixel(img, {x, line5.y1()}), ink);
    // Line8, the longest horizontal one, ends under cmbtolerancia.
    const QLine line8 = inPixels(design::line(QStringLiteral("Line8")));
    QCOMPARE(pixel(img, line8.center()), ink);
    QCOMPARE(pixel(img, inPixels(design::line(QStringLiteral("Line4"))).center()), ink);

    // White background away from everything.
    for (QPoint p : {QPoint(5, 5), QPoint(530, 100), QPoint(5, 460), QPoint(300, 440)})
        QCOMPARE(pixel(img, p), ground);
    // The resistor's body colour shows around the bands.
    const QColor body = pixel(img, {64 + 120, 72 + 70});
    // The body is shaded artwork, so each channel gets a margin of 39 either way: red, for
    // instance, may lie from 177 to 255 around 0xD8, which is 216.
    QVERIFY2(qAbs(body.red() - 0xD8) < 40 && qAbs(body.green() - 0xAB) < 40 &&
                 qAbs(body.blue() - 0x7A) < 40,
             qPrintable(body.name()));
}

void LayoutTest::hiddenBandUncoversThePicture() {
    MainWindow w;
    skipAnimation(w);
    auto* band = control<Band>(w, "franjas(3)");
    const QImage picture = control<QLabel>(w, "Image1")->pixmap().toImage();
    const QPoint inBand = inPixels(design::rect(QStringLiteral("franjas(3)"))).center();
    const QColor gold = QColor::fromString(design::list(QStringLiteral("colour.bands")).at(3));
    // Moves the point from window to picture coordinates. This works because the picture is shown
    // unscaled in a label of exactly its own size.
    const QPoint inPicture = inBand - control(w, "Image1")->pos();

    band->hide();
    const QImage hidden = w.grab().toImage();
    QCOMPARE(pixel(hidden, inBand), pixel(picture, inPicture));
    // Guards the comparison above: if the picture happened to be gold at this point, a band that
    // had not gone away would pass unnoticed.
    QVERIFY(pixel(hidden, inBand) != gold);

    band->show();
    // Needs a fresh grab, as the earlier image is a copy that does not follow the window.
    QCOMPARE(pixel(w.grab().toImage(), inBand), gold);
}

QUEMBAR_WINDOW_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
