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
};

}  // namespace

QAccessibleInterface* accessibleWindow(QWidget* window) { return new WindowAccessible(window); }
