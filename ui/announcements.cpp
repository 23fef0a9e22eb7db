// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/announcements.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

Announcer::Announcer(QWidget& near) : QWidget(&near) {
    setObjectName(QStringLiteral("anuncio"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

Announcer& Announcer::in(QWidget& near) {
    auto* announcer = near.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return announcer ? *announcer : *new Announcer(near);
}

// workaround: qt-announcements (docs/workarounds.md)
void Announcer::say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

// An event filter of the window, which owns it; it goes once it has spoken.
// workaround: orca-description-on-activation (docs/workarounds.md)
class FirstActivation : public QObject {
public:
    explicit FirstActivation(QWidget& window) : QObject(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || watched != parent()) return false;
        watched->removeEventFilter(this);
        // After the activation itself has reached the screen reader.
        QTimer::singleShot(0, this, [this] {
            auto* window = static_cast<QWidget*>(parent());
            if (QAccessible::isActive() && window->isActiveWindow()) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
                const QString description =
                    iface ? iface->text(QAccessible::Description) : QString();
                if (!description.isEmpty()) {
                    QAccessibleAnnouncementEvent announcement(window, description);
                    QAccessible::updateAccessibility(&announcement);
                }
            }
            deleteLater();
        });
        return false;
    }
};

}  // namespace
#endif

void announceOnFirstActivation(QWidget& window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    window.installEventFilter(new FirstActivation(window));
#else
    (void)window;
#endif
}
