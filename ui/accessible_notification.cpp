// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_notification.h"

#include <QAccessibleWidget>

namespace {

// Nothing of an announcement is on screen, and it says so by where it
// stands, far off every screen: Orca 48 takes an object without a size for
// one on screen and reads it out in its review of the window, on the line of
// the frame's caption.
// workaround: orca-announcer-off-screen (docs/workarounds.md)
// workaround: qt-announcements (docs/workarounds.md)
class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QRect rect() const override { return {-kOffScreen, -kOffScreen, 1, 1}; }

private:
    static constexpr int kOffScreen = 1 << 20;
};

}  // namespace

QAccessibleInterface* accessibleNotification(QWidget* announcer) {
    return new NotificationAccessible(announcer);
}
