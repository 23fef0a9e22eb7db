// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_window.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "ui/spoken_texts.h"
#include "ui/texts.h"

// workaround: orca-window-name (docs/workarounds.md)

namespace {

// The title bar's runs of equals signs would be read out one by one, or as
// "siete igual"; the window is named by its words. The heading at its top
// tells what the window is for, so it is what describes the window: a screen
// reader says it when the window comes up.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return spokenWindowTitle();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return texts::kHeading;
        return QAccessibleWidget::text(t);
    }

    // The user cannot resize the window: the window manager is told its one
    // size (x11_window.h). Qt takes a window whose Qt limits differ for one
    // that can be resized, and the unroll leaves Qt's limits open once it
    // is done, so that Qt's own hints cannot put the strip back.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.sizeable = false;
        return s;
    }

    // The children from the front to the back: the bands lie over the
    // drawing of the resistor, and whoever looks for what is at a point
    // takes the first child there, Qt's bridge asked for the object at a
    // point and Orca 43's mouse review alike. Back to front, as the window
    // stacks them, a band was never found where it is drawn.
    // workaround: orca-front-to-back (docs/workarounds.md)
    QAccessibleInterface* child(int index) const override {
        const int count = childCount();
        if (index < 0 || index >= count) return nullptr;
        return QAccessibleWidget::child(count - 1 - index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int at = QAccessibleWidget::indexOfChild(child);
        return at < 0 ? -1 : childCount() - 1 - at;
    }
    // What is shown there, in front: nothing a screen reader is not shown.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (!c || !c->isValid() || c->state().invisible) continue;
            if (c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
};

}  // namespace

QAccessibleInterface* accessibleWindow(QWidget* window) { return new WindowAccessible(window); }
