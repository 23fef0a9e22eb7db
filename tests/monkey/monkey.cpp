// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random user on the real window: thousands of key presses, clicks
// anywhere (in the opened lists too), typed strings of every sort and wheel
// turns, from the first tick of the animation on. After every action the
// window must still be up and agree with its reading: each band as the reading
// says, the results frame as the last Calcular left it, the lists as loaded.
// At the end the window is closed and the farewell box answered.
//
// QUEMBAR_MONKEY_SEED picks another run; QUEMBAR_MONKEY_ACTIONS and
// QUEMBAR_MONKEY_SECONDS bound it (whichever comes first).

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "model/colour_tables.h"
#include "model/reading.h"
#include "tests/ui/window_fixture.h"
#include "ui/band.h"
#include "ui/texts.h"
#include "ui/to_qt.h"

namespace {

constexpr quint32 kDefaultSeed = 20240611;
constexpr int kDefaultActions = 4000;
constexpr int kDefaultSeconds = 50;  // a safety net; the actions are the bound

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

struct Choices {
    int primero, segundo, tolerancia;
    double multiplicador;
    friend bool operator==(const Choices&, const Choices&) = default;
};
Choices choicesOf(const colorcode::Reading& r) {
    return {r.primero(), r.segundo(), r.tolerancia(), r.multiplicador()};
}
QString describe(const Choices& c) {
    return QStringLiteral("%1, %2, x%3, %4%")
        .arg(c.primero)
        .arg(c.segundo)
        .arg(c.multiplicador)
        .arg(c.tolerancia);
}

class Monkey : public QObject {
public:
    Monkey(MainWindow& window, quint32 seed, int actions, int seconds)
        : w_(window),
          seed_(seed),
          rng_(seed),
          maxActions_(actions),
          maxMs_(qint64{seconds} * 1000) {
        for (const char* name : {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"})
            lists_.push_back(control<QComboBox>(w_, name));
        for (QComboBox* list : lists_) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
            entries_.push_back(entries);
        }
        for (int i = 0; i < 4; ++i)
            bands_[static_cast<std::size_t>(i)] =
                control<Band>(w_, QStringLiteral("franjas(%1)").arg(i).toLatin1().constData());
        calcular_ = control<QPushButton>(w_, "cmdcalcular");
        tabla_ = control<QGroupBox>(w_, "tabla");
        txtO_ = control<QLineEdit>(w_, "txtO");
        txtKO_ = control<QLineEdit>(w_, "TxtKO");
        txtMO_ = control<QLineEdit>(w_, "TxtMO");
        txtTol_ = control<QLineEdit>(w_, "TxtTol");
        efecto_ = efecto(w_);
        for (std::size_t p = 1; p <= colorcode::tolerancias().count(); ++p)
            names_ << toQString(colorcode::tolerancias().name(p));
        for (std::size_t p = 1; p <= colorcode::colores().count(); ++p)
            names_ << toQString(colorcode::colores().name(p));

        // Connected after the window's own handler, so this runs once the
        // results are shown.
        connect(calcular_, &QPushButton::clicked, this, [this] { calculated(); });
        clock_.start();
    }

    void start() {
        QTimer::singleShot(0, this, [this] { step(); });
    }
    int actionsDone() const { return done_; }
    int duringAnimation() const { return duringAnimation_; }
    int calculations() const { return calculations_; }
    int popupsOpened() const { return popupsOpened_; }

private:
    [[noreturn]] void fail(const QString& what) {
        std::fprintf(stderr, "monkey: FAILED after %d actions: %s\n", done_, qPrintable(what));
        std::fprintf(stderr, "monkey: the last actions were:\n");
        for (const QString& a : log_) std::fprintf(stderr, "    %s\n", qPrintable(a));
        std::fprintf(stderr, "monkey: rerun with QUEMBAR_MONKEY_SEED=%u\n", seed_);
        std::fflush(stderr);
        std::_Exit(1);
    }

    // A widget by its name, or by its class and its named parent's name.
    static QString nameOf(const QWidget* w) {
        if (!w) return QStringLiteral("(nothing)");
        if (!w->objectName().isEmpty()) return w->objectName();
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        return w->parentWidget() ? cls + QStringLiteral(" in ") + nameOf(w->parentWidget()) : cls;
    }

    void note(const QString& action) {
        log_.push_back(QStringLiteral("#%1 %2").arg(done_).arg(action));
        if (log_.size() > 25) log_.pop_front();
    }

    int below(int n) { return static_cast<int>(rng_.bounded(static_cast<quint32>(n))); }
    bool chance(int percent) { return below(100) < percent; }

    void step() {
        if (done_ >= maxActions_ || clock_.elapsed() >= maxMs_) {
            finish();
            return;
        }
        if (efecto_->isActive()) ++duringAnimation_;
        act();
        ++done_;
        checkWindow();
        QTimer::singleShot(0, this, [this] { step(); });
    }

    // ---- actions ----

    void act() {
        const int r = below(100);
        if (r < 40)
            pressKey();
        else if (r < 70)
            click();
        else if (r < 82)
            typeString();
        else if (r < 92)
            openList();
        else
            turnWheel();
    }

    // A key with its modifiers pressed and released around it, like
    // QTest::keyClick, except that it stops when the window goes away in
    // between: a context menu closes, and is deleted, on many a key.
    static void sendKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers mods,
                        const QString& text) {
        QPointer<QWindow> to = window;
        static const std::array<std::pair<Qt::KeyboardModifier, Qt::Key>, 3> modifierKeys{
            {{Qt::ShiftModifier, Qt::Key_Shift},
             {Qt::ControlModifier, Qt::Key_Control},
             {Qt::AltModifier, Qt::Key_Alt}}};
        Qt::KeyboardModifiers held;
        for (const auto& [mod, modKey] : modifierKeys) {
            if (!(mods & mod)) continue;
            if (!to) return;
            QTest::simulateEvent(to, true, modKey, held, QString(), false);
            held |= mod;
        }
        if (to) QTest::simulateEvent(to, true, key, mods, text, false);
        if (to) QTest::simulateEvent(to, false, key, mods, text, false);
        // Let go in the reverse order, as fingers do.
        for (std::size_t i = modifierKeys.size(); i-- > 0;) {
            const auto& [mod, modKey] = modifierKeys[i];
            if (!(mods & mod)) continue;
            if (!to) return;
            QTest::simulateEvent(to, false, modKey, held, QString(), false);
            held &= ~mod;
        }
    }

    // Keys go where a display server sends them: to the focus window, which
    // is never one that is hidden (a list that has just closed may still be
    // named the focus window for a moment).
    QWindow* keyWindow() {
        QWindow* f = QGuiApplication::focusWindow();
        return f && f->isVisible() ? f : w_.windowHandle();
    }

    void pressKey() {
        static const std::array<Qt::Key, 28> keys{
            Qt::Key_Up,     Qt::Key_Down,  Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Home,
            Qt::Key_End,    Qt::Key_Tab,   Qt::Key_Backtab,   Qt::Key_Return,   Qt::Key_Enter,
            Qt::Key_Escape, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete,   Qt::Key_Left,
            Qt::Key_Right,  Qt::Key_F4,    Qt::Key_C,         Qt::Key_A,        Qt::Key_V,
            Qt::Key_X,      Qt::Key_Z,     Qt::Key_Menu,      Qt::Key_Insert,   Qt::Key_F1,
            Qt::Key_N,      Qt::Key_Shift, Qt::Key_Alt};
        const Qt::Key key = keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))];
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        if (chance(20)) mods |= Qt::AltModifier;  // Alt+C is Calcular, Alt+Down opens a list
        if (chance(15)) mods |= Qt::ControlModifier;
        if (chance(10)) mods |= Qt::ShiftModifier;
        if (chance(5)) mods |= Qt::KeypadModifier;
        // Alt+F4 belongs to the window manager, and nothing here may close the window.
        note(QStringLiteral("key %1 mods %2")
                 .arg(QKeySequence(key).toString())
                 .arg(mods.toInt(), 0, 16));
        QString text;
        if (key >= Qt::Key_A && key <= Qt::Key_Z &&
            !(mods & (Qt::ControlModifier | Qt::AltModifier)))
            text = QChar(mods & Qt::ShiftModifier ? key : key + 0x20);
        sendKey(keyWindow(), key, mods, text);
    }

    // Clicks mostly with the left button, sometimes as a double click, at
    // random points: in an opened list or menu when there is one, often on a
    // control, anywhere in the client area otherwise.
    void click() {
        const int b = below(100);
        const Qt::MouseButton button =
            b < 85 ? Qt::LeftButton : (b < 95 ? Qt::RightButton : Qt::MiddleButton);
        const bool twice = chance(10);

        QWidget* target = &w_;
        QRect area = w_.rect();
        if (QWidget* popup = QApplication::activePopupWidget(); popup && chance(75)) {
            target = popup;
            area = popup->rect();
        } else if (chance(50)) {
            static const std::array<const char*, 9> names{
                "cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia", "cmdcalcular",
                "txtO",      "TxtKO",     "TxtMO",     "TxtTol"};
            auto* c = w_.findChild<QWidget*>(QString::fromLatin1(
                names[static_cast<std::size_t>(below(static_cast<int>(names.size())))]));
            if (c && c->isVisible()) area = QRect(c->mapTo(&w_, QPoint(0, 0)), c->size());
        }
        // While the window unrolls, part of a control may not be on it yet.
        if (target == &w_) area = area.intersected(w_.rect());
        if (area.isEmpty()) return;
        const QPoint local(area.x() + below(area.width()), area.y() + below(area.height()));
        QWindow* window = target->window()->windowHandle();
        if (!window) return;
        const QPoint inWindow = target->mapTo(target->window(), local);
        note(QStringLiteral("%1click %2 at %3,%4 in %5")
                 .arg(twice ? QStringLiteral("double ") : QString())
                 .arg(static_cast<int>(button))
                 .arg(inWindow.x())
                 .arg(inWindow.y())
                 .arg(target->objectName().isEmpty()
                          ? QString::fromLatin1(target->metaObject()->className())
                          : target->objectName()));
        if (twice)
            QTest::mouseDClick(window, button, Qt::NoModifier, inWindow);
        else
            QTest::mouseClick(window, button, Qt::NoModifier, inWindow);
    }

    void openList() {
        QComboBox* list = lists_[static_cast<std::size_t>(below(4))];
        note(QStringLiteral("open %1").arg(list->objectName()));
        if (chance(50)) {
            // The arrow, at the right end of the list.
            const QPoint p = list->mapTo(&w_, QPoint(list->width() - 6, list->height() / 2));
            if (!w_.rect().contains(p)) return;
            QTest::mouseClick(w_.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else {
            list->setFocus();
            sendKey(keyWindow(), chance(50) ? Qt::Key_F4 : Qt::Key_Down,
                    chance(50) ? Qt::AltModifier : Qt::NoModifier, QString());
        }
        if (list->view()->isVisible()) ++popupsOpened_;
    }

    QString randomString() {
        const int kind = below(6);
        QString s;
        auto add = [&s](char32_t c) { s.append(QString::fromUcs4(&c, 1)); };
        switch (kind) {
            case 0: {  // a name from the lists, as is or nearly
                s = names_[below(static_cast<int>(names_.size()))];
                if (chance(30)) s = s.toUpper();
                if (chance(30)) s += QLatin1Char(' ');
                break;
            }
            case 1: {  // plain ASCII
                const int n = 1 + below(40);
                for (int i = 0; i < n; ++i) add(static_cast<char32_t>(0x20 + below(0x5f)));
                break;
            }
            case 2: {  // long
                const int n = 200 + below(600);
                for (int i = 0; i < n; ++i) add(static_cast<char32_t>(0x21 + below(0x5e)));
                break;
            }
            case 3: {  // Unicode: accents, combining marks, CJK, emoji, RTL, zero widths
                static const std::array<std::pair<char32_t, char32_t>, 8> ranges{
                    {{0xA0, 0xFF},
                     {0x300, 0x36F},
                     {0x4E00, 0x4FFF},
                     {0x1F600, 0x1F64F},
                     {0x5D0, 0x5EA},
                     {0x600, 0x6FF},
                     {0x200B, 0x200F},
                     {0xE000, 0xE0FF}}};
                const int n = 1 + below(30);
                for (int i = 0; i < n; ++i) {
                    const auto& [lo, hi] =
                        ranges[static_cast<std::size_t>(below(static_cast<int>(ranges.size())))];
                    add(lo + static_cast<char32_t>(below(static_cast<int>(hi - lo + 1))));
                }
                if (chance(20)) s.append(QChar(0xD800));  // a lone surrogate
                if (chance(20)) s.append(QChar(0xFEFF));
                break;
            }
            case 4: {  // control characters, mixed in with text
                const int n = 1 + below(20);
                for (int i = 0; i < n; ++i)
                    add(chance(50) ? static_cast<char32_t>(below(0x20))
                                   : (chance(50) ? char32_t{0x7f}
                                                 : static_cast<char32_t>(0x61 + below(26))));
                if (chance(30)) add(0x85);
                if (chance(30)) add(0x2028);
                break;
            }
            default: {  // a name with Café decomposed, which is not the entry
                s = QStringLiteral("Cafe\u0301");
                break;
            }
        }
        return s;
    }

    // One character the way a keyboard sends it: control characters as the
    // keys that make them (Ctrl+letter, Tab, Return, ...).
    void typeChar(QWindow* window, QChar c) {
        const char16_t u = c.unicode();
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        switch (u) {
            case u'\t':
                key = Qt::Key_Tab;
                break;
            case u'\r':
                key = Qt::Key_Return;
                break;
            case u'\n':
                key = Qt::Key_Enter;
                break;
            case u'\b':
                key = Qt::Key_Backspace;
                break;
            case 0x1b:
                key = Qt::Key_Escape;
                break;
            case 0x7f:
                key = Qt::Key_Delete;
                break;
            default:
                if (u < 0x20) {
                    key = static_cast<Qt::Key>(Qt::Key_At + u);
                    mods = Qt::ControlModifier;
                } else if (u < 0x80 && QChar(u).isLetterOrNumber()) {
                    key = static_cast<Qt::Key>(QChar(u).toUpper().unicode());
                } else if (u == u' ') {
                    key = Qt::Key_Space;
                }
        }
        sendKey(window, key, mods, QString(c));
    }

    // Typing, with no list open, is never a pick: the reading stays as it
    // was, also when the text typed over everything in a list's field is
    // one of its names and Enter or Tab follows.
    void typeString() {
        const bool overAll = chance(40);
        QString s = randomString();
        if (chance(50)) {
            static const std::array<QChar, 3> commits{QLatin1Char('\r'), QLatin1Char('\n'),
                                                      QLatin1Char('\t')};
            s += commits[static_cast<std::size_t>(below(3))];
        }
        const bool listOpen = QApplication::activePopupWidget() != nullptr;
        QWidget* focus = QApplication::focusWidget();
        note(QStringLiteral("type %1 chars %2into %3: %4")
                 .arg(s.size())
                 .arg(overAll ? QStringLiteral("over all ") : QString())
                 .arg(nameOf(focus))
                 .arg(QString::fromLatin1(s.left(60).toUtf8().toPercentEncoding(" "))));
        const Choices before = choicesOf(readingOf(w_));
        QPointer<QWindow> window = keyWindow();
        bool popupDuring = listOpen;
        if (overAll) sendKey(window, Qt::Key_A, Qt::ControlModifier, QString());
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!window) window = keyWindow();
            QWidget* into = QApplication::focusWidget();
            typeChar(window, s[i]);
            popupDuring = popupDuring || QApplication::activePopupWidget() != nullptr;
            if (!popupDuring && choicesOf(readingOf(w_)) != before)
                fail(QStringLiteral(
                         "typing U+%1 (character %2 of the string) into %3 changed the reading "
                         "from %4 to %5")
                         .arg(uint{s[i].unicode()}, 4, 16, QLatin1Char('0'))
                         .arg(i)
                         .arg(nameOf(into), describe(before), describe(choicesOf(readingOf(w_)))));
        }
    }

    // The wheel over a closed list is no pick either.
    void turnWheel() {
        QPoint p(below(w_.width()), below(w_.height()));
        if (chance(60)) {
            QComboBox* list = lists_[static_cast<std::size_t>(below(4))];
            p = list->mapTo(&w_, QPoint(below(list->width()), below(list->height())));
        }
        QWidget* under = w_.childAt(p);
        if (!under) under = &w_;
        const bool listOpen = QApplication::activePopupWidget() != nullptr;
        const int delta = chance(50) ? 120 : -120;
        note(QStringLiteral("wheel %1 at %2,%3 over %4")
                 .arg(delta)
                 .arg(p.x())
                 .arg(p.y())
                 .arg(under->objectName()));
        const Choices before = choicesOf(readingOf(w_));
        const QPointF local = under->mapFrom(&w_, QPointF(p));
        QWheelEvent wheel(local, QPointF(w_.mapToGlobal(p)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
        if (!listOpen && QApplication::activePopupWidget() == nullptr &&
            choicesOf(readingOf(w_)) != before)
            fail(QStringLiteral("the wheel changed the reading from %1 to %2")
                     .arg(describe(before), describe(choicesOf(readingOf(w_)))));
    }

    // ---- checks ----

    void calculated() {
        ++calculations_;
        lastCalculation_ = readingOf(w_);
        const colorcode::Results r =
            lastCalculation_->calculate(QLocale().decimalPoint().toStdString());
        expected_ = {toQString(r.ohms), toQString(r.kiloOhms), toQString(r.megaOhms),
                     toQString(r.tolerance)};
        // The tolerance box is the one that can be typed in; right after
        // Calcular it too shows the result.
        if (txtTol_->text() != expected_[3])
            fail(QStringLiteral("after Calcular TxtTol shows '%1', expected '%2'")
                     .arg(txtTol_->text(), expected_[3]));
    }

    void checkBand(int index, std::optional<colorcode::Colour> want, bool mayHide) {
        Band* band = bands_[static_cast<std::size_t>(index)];
        if (!want) {
            if (!mayHide)
                fail(
                    QStringLiteral("band %1 is to be hidden, which only band 3 can be").arg(index));
            if (band->isVisibleTo(&w_))
                fail(QStringLiteral("band 3 shows %1 for a tolerance without a band")
                         .arg(band->fill().name()));
            return;
        }
        if (!band->isVisibleTo(&w_)) fail(QStringLiteral("band %1 is hidden").arg(index));
        if (band->fill() != toQColor(*want))
            fail(QStringLiteral("band %1 shows %2; the reading %3 says %4")
                     .arg(index)
                     .arg(band->fill().name(), describe(choicesOf(readingOf(w_))),
                          toQColor(*want).name()));
    }

    void checkWindow() {
        if (!w_.isVisible()) fail(QStringLiteral("the window is gone"));
        if (farewellBoxOf(w_)) fail(QStringLiteral("the farewell box came up without a close"));

        const colorcode::Reading& r = readingOf(w_);
        if (r.primero() < 0 || r.primero() > 9 || r.segundo() < 0 || r.segundo() > 9)
            fail(QStringLiteral("a digit out of range: %1").arg(describe(choicesOf(r))));
        const auto& colores = colorcode::colores();
        const auto& tolerancias = colorcode::tolerancias();
        std::optional<colorcode::Colour> multiplierBand;
        for (std::size_t p = 1; p <= colores.count(); ++p)
            if (colores.row(p).multiplier == r.multiplicador())
                multiplierBand = colores.row(p).band;
        if (!multiplierBand)
            fail(QStringLiteral("a multiplier not in the table: %1").arg(r.multiplicador()));
        const colorcode::ToleranceRow* tolerance = nullptr;
        for (std::size_t p = 1; p <= tolerancias.count(); ++p)
            if (tolerancias.row(p).percent == r.tolerancia()) tolerance = &tolerancias.row(p);
        if (!tolerance)
            fail(QStringLiteral("a tolerance not in the table: %1").arg(r.tolerancia()));

        checkBand(0, colores.row(static_cast<std::size_t>(r.primero()) + 1).band, false);
        checkBand(1, colores.row(static_cast<std::size_t>(r.segundo()) + 1).band, false);
        checkBand(2, multiplierBand, false);
        checkBand(3, tolerance->band, true);

        for (std::size_t i = 0; i < lists_.size(); ++i) {
            QComboBox* list = lists_[i];
            bool same = list->count() == entries_[i].size();
            for (int k = 0; same && k < list->count(); ++k)
                same = list->itemText(k) == entries_[i][k];
            if (!same) fail(QStringLiteral("the entries of %1 changed").arg(list->objectName()));
        }

        if (!lastCalculation_) {
            if (tabla_->isVisibleTo(&w_))
                fail(QStringLiteral("the results frame shows before any Calcular"));
            for (QLineEdit* box : {txtO_, txtKO_, txtMO_})
                if (!box->text().isEmpty())
                    fail(QStringLiteral("%1 has text before any Calcular").arg(box->objectName()));
            return;
        }
        if (!tabla_->isVisibleTo(&w_))
            fail(QStringLiteral("the results frame is hidden after Calcular"));
        const std::array<QLineEdit*, 3> boxes{txtO_, txtKO_, txtMO_};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->text() != expected_[i])
                fail(QStringLiteral("%1 shows '%2'; the last Calcular, for %3, gave '%4'")
                         .arg(boxes[i]->objectName(), boxes[i]->text(),
                              describe(choicesOf(*lastCalculation_)), expected_[i]));
    }

    // ---- the end ----

    void finish() {
        std::printf(
            "monkey: %d actions (%d during the animation), %d calculations, %d lists opened\n",
            done_, duringAnimation_, calculations_, popupsOpened_);
        if (QWidget* popup = QApplication::activePopupWidget())
            std::printf("monkey: closing with %s open\n", qPrintable(nameOf(popup)));
        std::fflush(stdout);
        auto* answerer = new QTimer(this);
        answerer->setInterval(10);
        connect(answerer, &QTimer::timeout, this, [this] { answerFarewell(); });
        answerer->start();
        closeRequested_.start();
        note(QStringLiteral("close the window"));
        w_.close();
    }

    // Like a user, clicks OK until the box is gone: with a menu or a list
    // still open, the first click only closes that.
    void answerFarewell() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (closeRequested_.elapsed() > 20000)
                fail(answered_
                         ? QStringLiteral("the farewell box did not go away when OK was clicked")
                         : QStringLiteral("no farewell box within 20 s of the close"));
            return;
        }
        if (box != answered_) {
            answered_ = box;
            ++boxes_;
            checkFarewell(box);
        } else if (closeRequested_.elapsed() > 20000) {
            fail(QStringLiteral("the farewell box did not go away when OK was clicked"));
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }

    void checkFarewell(QMessageBox* box) {
        if (box != farewellBoxOf(w_))
            fail(QStringLiteral("a modal box that is not the farewell box"));
        if (box->objectName() != QLatin1String("despedida"))
            fail(QStringLiteral("the farewell box is named '%1'").arg(box->objectName()));
        if (box->windowTitle() != texts::kApplicationTitle)
            fail(QStringLiteral("the farewell box is titled '%1'").arg(box->windowTitle()));
        if (box->text() != texts::kFarewell)
            fail(QStringLiteral("the farewell box says '%1'").arg(box->text()));
        if (box->icon() != QMessageBox::Warning)
            fail(QStringLiteral("the farewell box has no warning icon"));
        if (box->buttons().size() != 1 || !box->button(QMessageBox::Ok))
            fail(QStringLiteral("the farewell box does not have just one OK"));
    }

public:
    int farewellBoxes() const { return boxes_; }

private:
    MainWindow& w_;
    quint32 seed_;
    QRandomGenerator rng_;
    int maxActions_;
    qint64 maxMs_;
    QElapsedTimer clock_;
    QElapsedTimer closeRequested_;

    std::vector<QComboBox*> lists_;
    std::vector<QStringList> entries_;
    QStringList names_;
    std::array<Band*, 4> bands_{};
    QPushButton* calcular_ = nullptr;
    QGroupBox* tabla_ = nullptr;
    QLineEdit* txtO_ = nullptr;
    QLineEdit* txtKO_ = nullptr;
    QLineEdit* txtMO_ = nullptr;
    QLineEdit* txtTol_ = nullptr;
    QTimer* efecto_ = nullptr;

    std::optional<colorcode::Reading> lastCalculation_;
    std::array<QString, 4> expected_;
    std::deque<QString> log_;
    QPointer<QMessageBox> answered_;
    int boxes_ = 0;
    int done_ = 0;
    int duringAnimation_ = 0;
    int calculations_ = 0;
    int popupsOpened_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();
    const auto seed =
        static_cast<quint32>(envInt("QUEMBAR_MONKEY_SEED", static_cast<int>(kDefaultSeed)));
    const int actions = envInt("QUEMBAR_MONKEY_ACTIONS", kDefaultActions);
    const int seconds = envInt("QUEMBAR_MONKEY_SECONDS", kDefaultSeconds);
    std::printf("monkey: seed %u (QUEMBAR_MONKEY_SEED), up to %d actions or %d s, on %s\n", seed,
                actions, seconds, qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);

    MainWindow window;
    window.show();
    Monkey monkey(window, seed, actions, seconds);
    monkey.start();
    const int status = QApplication::exec();

    if (monkey.farewellBoxes() != 1) {
        std::fprintf(stderr, "monkey: FAILED: %d farewell boxes, expected 1\n",
                     monkey.farewellBoxes());
        return 1;
    }
    if (status != 0) {
        std::fprintf(stderr, "monkey: FAILED: the event loop ended with %d\n", status);
        return 1;
    }
    if (window.isVisible()) {
        std::fprintf(stderr, "monkey: FAILED: the window is still up after the farewell\n");
        return 1;
    }
    std::printf("monkey: passed\n");
    return 0;
}
