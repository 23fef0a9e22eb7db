// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_notification.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

// Nothing of an announcement is on screen, and it says so, by its state and
// by where it stands, far off every screen: Orca 48 takes an object without
// a size for one on screen and reads it out in its review of the window, on
// the line of the frame's caption.
// workaround: orca-announcer-off-screen (docs/workarounds.md)
// workaround: qt-announcements (docs/workarounds.md)
class OffScreenAccessible : public QAccessibleWidget {
public:
    OffScreenAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QRect rect() const override { return {-kOffScreen, -kOffScreen, 1, 1}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.offscreen = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        // The news is the label's text, and only the label's.
        if (t == QAccessible::Name) {
            const auto* label = qobject_cast<const QLabel*>(widget());
            return label ? label->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    static constexpr int kOffScreen = 1 << 20;
};

}  // namespace

QAccessibleInterface* accessibleAnnouncer(QWidget* announcer) {
    return new OffScreenAccessible(announcer, QAccessible::StatusBar);
}

QAccessibleInterface* accessibleNotification(QWidget* notification) {
    return new OffScreenAccessible(notification, QAccessible::Notification);
}

QAccessibleInterface* accessibleNotificationText(QWidget* text) {
    return new OffScreenAccessible(text, QAccessible::StaticText);
}
