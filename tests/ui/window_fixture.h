// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Helpers the window tests share: the application set up as the program sets
// it up, finding controls by name and what the window keeps of its own,
// picking from a list by its keys, bringing the window to its working height
// without waiting for the animation, and answering the farewell box from a
// timer.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/app_setup.h"
#include "ui/main_window.h"
#include "ui/twips.h"
#include "ui/unroll.h"

// As QTEST_MAIN, with the application given its names and font as main() gives them.
#define QUEMBAR_WINDOW_TEST_MAIN(TestObject)     \
    int main(int argc, char* argv[]) {           \
        QApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        setUpApplication();                      \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }

template <typename T = QWidget>
T* control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control named %s", name);
    return found;
}

inline QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Picks entry ROW of a closed list with the keys a user presses: Home, then
// Down to the row. A list already on the row is left as it is.
inline void pick(QComboBox* list, int row) {
    if (list->currentIndex() == row) return;
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), row);
}

inline void pick(QComboBox* list, const QString& entry) {
    const int row = list->findText(entry, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(entry));
    pick(list, row);
    QCOMPARE(list->currentText(), entry);
}

inline QColor rgb(QRgb value) { return QColor::fromRgb(value); }

inline QTimer* efecto(const MainWindow& w) { return control<QTimer>(w, "Efecto"); }

// The opening animation the window owns.
inline const Unroll& unrollOf(const MainWindow& w) {
    const auto* found = w.findChild<Unroll*>(QString(), Qt::FindDirectChildrenOnly);
    if (!found) qFatal("the window has no Unroll");
    return *found;
}

// The farewell box while it is open, else null.
inline QMessageBox* farewellBoxOf(const MainWindow& w) {
    return w.findChild<QMessageBox*>(QStringLiteral("despedida"), Qt::FindDirectChildrenOnly);
}

// What the window keeps and no widget shows: the reading, and the title its
// message boxes get at load. MainWindow lets this struct, and no other, read them.
struct WindowProbe {
    static const colorcode::Reading& reading(const MainWindow& w) { return w.lectura_; }
    static const QString& applicationTitle(const MainWindow& w) { return w.tituloAplicacion_; }
};

inline const colorcode::Reading& readingOf(const MainWindow& w) { return WindowProbe::reading(w); }
inline const QString& applicationTitleOf(const MainWindow& w) {
    return WindowProbe::applicationTitle(w);
}

// The client height the window reaches at the end of the animation, give or
// take the frame: the first whole pixel at or past the stop height; enough
// for every control to be on view.
constexpr int kWorkingHeight = unroll::kWorkingOuterHeight;

// Before the window is shown, or once it is on view: the animation pauses
// until then, and would start again with the window's first expose.
inline void skipAnimation(MainWindow& w) {
    efecto(w)->stop();
    w.setFixedHeight(kWorkingHeight);
}

// Shows the window already at its working height and waits until it is on view.
inline bool showAtWorkingHeight(MainWindow& w) {
    skipAnimation(w);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Watches for the farewell box and presses its OK, noting what it showed.
class FarewellAnswerer : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*>::size_type buttons = 0;
        QMessageBox::StandardButtons standard;
        bool modal = false;
        int textLines = 0;  // lines the box's label lays its text out in
        QString okText;     // what its OK button reads
    };

    FarewellAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    // Called with the box open, before it is answered; may close the window again.
    std::function<void(QMessageBox*)> whileOpen;

    const QList<Seen>& seen() const { return seen_; }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // A box is the active modal widget from the start of its show(), and
        // on X11 this timer may run inside that, before the layout has sized
        // the button (79x0 px): a click there misses it and is lost, and the
        // box would wait for ever. So it waits for the button's size, and
        // clicks again for as long as the box stays up.
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok && ok->rect().isEmpty()) return;
        if (box != last_) note(box);
        if (ok) QTest::mouseClick(ok, Qt::LeftButton);
    }

    void note(QMessageBox* box) {
        last_ = box;
        Seen s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        s.buttons = box->buttons().size();
        s.standard = box->standardButtons();
        s.modal = box->isModal();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const int lineHeight = label->fontMetrics().lineSpacing();
            s.textLines = (label->sizeHint().height() + lineHeight / 2) / lineHeight;
        }
        if (const QAbstractButton* ok = box->button(QMessageBox::Ok)) s.okText = ok->text();
        seen_.append(s);
        if (whileOpen) whileOpen(box);
    }

    QTimer timer_;
    QPointer<QMessageBox> last_;
    QList<Seen> seen_;
};
