// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/announcements.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

#include "ui/accessibility.h"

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
    setAccessibleName(text);
    show();
    // Coming into view is the news, and Orca reads the name as it hears it;
    // nothing of an announcement is on screen, so it is hidden again at
    // once, or it would stay in the tree as an object a screen reader finds
    // showing.
    hide();
}

// From Qt 6.8 a text is announced outright (QAccessibleAnnouncementEvent,
// AT-SPI's "announcement"), which Orca 48 and 51 speak and flash in braille
// wherever the focus is; no object of the tree stands for it. Before, there
// is no such event, and the news goes through an Announcer.
void announce(QWidget& near, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent news(&near, text);
    QAccessible::updateAccessibility(&news);
#else
    Announcer::in(near).say(text);
#endif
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
