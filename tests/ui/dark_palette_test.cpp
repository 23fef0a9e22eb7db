// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under a dark desktop palette, read from its own pixels: every
// text and leader line on the fixed white ground stays dark enough to read,
// the controls that follow the desktop follow it whole, and the opened list
// is the desktop's. The palette is the application's, as a platform theme
// sets it, given before the window is built or while it is open, as a user
// switches the desktop to dark mode.

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"

namespace {

// A dark palette of the kind Adwaita:dark and dark qt6ct schemes give.
QPalette darkPalette() {
    QPalette p(QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::AlternateBase, QColor(0x2C, 0x2C, 0x2C));
    p.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Reading {
    QRgb ground = 0;
    double ratio = 1;
};

// The ground is the most frequent colour of the place; the ink's contrast is
// that of its tenth strongest pixel, so a stray pixel decides nothing.
Reading read(const QImage& image, const QRect& place) {
    std::map<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    Reading r;
    r.ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
               })->first;
    std::vector<double> ratios;
    for (const auto& [colour, n] : counts)
        ratios.insert(ratios.end(), std::min(n, 10), contrast(colour, r.ground));
    std::sort(ratios.begin(), ratios.end(), std::greater<>());
    r.ratio = ratios[std::min<std::size_t>(9, ratios.size() - 1)];
    return r;
}

// Where each text of the window and each leader line is drawn, in the
// window's coordinates, from the widgets themselves.
std::vector<std::pair<QString, QRect>> places(MainWindow& w) {
    std::vector<std::pair<QString, QRect>> out;
    const auto in = [&](QWidget* c, const QRect& r) {
        return QRect(c->mapTo(&w, r.topLeft()), r.size());
    };
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label6"})
        out.emplace_back(QString::fromLatin1(name), control(w, name)->geometry());
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("Line%1").arg(i);
        out.emplace_back(name, control(w, name.toLatin1().constData())->geometry());
    }
    for (const char* name : {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"}) {
        QLineEdit* field = control<QComboBox>(w, name)->lineEdit();
        out.emplace_back(QString::fromLatin1(name), in(field, field->rect()));
    }
    QWidget* calcular = control(w, "cmdcalcular");
    out.emplace_back(QStringLiteral("cmdcalcular"), calcular->geometry().adjusted(5, 5, -5, -5));
    auto* tabla = control<QGroupBox>(w, "tabla");
    QStyleOptionGroupBox option;
    option.initFrom(tabla);
    option.text = tabla->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect caption = tabla->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, tabla);
    out.emplace_back(QStringLiteral("caption"), in(tabla, caption));
    for (const char* name : {"txtO", "TxtKO", "TxtMO", "TxtTol", "Label5"}) {
        QWidget* c = control(w, name);
        out.emplace_back(QString::fromLatin1(name), in(c, c->rect().adjusted(1, 1, -1, -1)));
    }
    return out;
}

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void everyTextReads_data() {
        QTest::addColumn<bool>("beforeWindow");
        QTest::newRow("dark from the start") << true;
        QTest::newRow("switched to dark while open") << false;
    }
    void everyTextReads() {
        QFETCH(bool, beforeWindow);
        if (beforeWindow) QApplication::setPalette(darkPalette());
        MainWindow w;
        QVERIFY(showAtWorkingHeight(w));
        QTest::mouseClick(control(w, "cmdcalcular"), Qt::LeftButton);
        if (!beforeWindow) {
            // Qt hands a new application palette on to the widgets from
            // the event loop.
            QApplication::setPalette(darkPalette());
            QTRY_COMPARE(control(w, "cmbcolor2")->palette().color(QPalette::Base),
                         darkPalette().color(QPalette::Base));
        }
        const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_RGB32);

        for (const auto& [name, place] : places(w)) {
            const Reading r = read(shot, place);
            QVERIFY2(r.ratio >= 4.5, qPrintable(QStringLiteral("%1 reads at %2:1 on %3")
                                                    .arg(name)
                                                    .arg(r.ratio, 0, 'f', 2)
                                                    .arg(QColor(r.ground).name())));
            // The middle lists follow the desktop: its field colour, and
            // (read above) text that stands out from it.
            if (name == QLatin1String("cmbcolor2") || name == QLatin1String("cmbcolor3"))
                QCOMPARE(QColor(r.ground), darkPalette().color(QPalette::Base));
            else if (!name.startsWith(QLatin1String("cmdcalcular")))
                QCOMPARE(QColor(r.ground), design::colour(QStringLiteral("colour.ground")));
        }
    }

    void middleListsFollowTheDesktopWhole() {
        // Field, text, arrow and selection alike: a style may draw any of
        // them (Breeze draws the arrow in the window-text colour). Only the
        // ground they stand on is the window's.
        QApplication::setPalette(darkPalette());
        MainWindow w;
        for (const char* name : {"cmbcolor2", "cmbcolor3"}) {
            const QPalette p = control(w, name)->palette();
            for (const auto role :
                 {QPalette::Base, QPalette::Text, QPalette::WindowText, QPalette::Button,
                  QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText})
                QCOMPARE(p.color(role), darkPalette().color(role));
        }
    }

    void openedListIsTheDesktops() {
        QApplication::setPalette(darkPalette());
        MainWindow w;
        QVERIFY(showAtWorkingHeight(w));
        // The first list's field is white by design; its opened list is not.
        auto* list = control<QComboBox>(w, "cmbcolor1");
        list->showPopup();
        QWidget* popup = list->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QImage shot = list->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Reading r = read(shot, shot.rect());
        QCOMPARE(QColor(r.ground), darkPalette().color(QPalette::Base));
        QVERIFY2(r.ratio >= 4.5, qPrintable(QString::number(r.ratio)));
        list->hidePopup();
    }
};

QUEMBAR_WINDOW_TEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
