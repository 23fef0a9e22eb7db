// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/announcements.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

#include "ui/accessibility.h"

namespace {

// Nothing of an announcement is drawn, and it takes no click.
void sizeless(QWidget& w, const char* name) {
    w.setObjectName(QLatin1String(name));
    w.setAttribute(Qt::WA_TransparentForMouseEvents);
    w.setFocusPolicy(Qt::NoFocus);
    w.setGeometry(0, 0, 0, 0);
}

}  // namespace

Announcer::Announcer(QWidget& near)
    : QWidget(&near),
      notification_(new AnnouncerNews(*this)),
      text_(new AnnouncerText(*notification_)) {
    sizeless(*this, "anuncio");
    notification_->hide();
    show();
}

AnnouncerNews::AnnouncerNews(QWidget& announcer) : QWidget(&announcer) {
    sizeless(*this, "anuncio-aviso");
}

AnnouncerText::AnnouncerText(QWidget& notification) : QLabel(&notification) {
    sizeless(*this, "anuncio-texto");
}

Announcer& Announcer::in(QWidget& near) {
    auto* announcer = near.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return announcer ? *announcer : *new Announcer(near);
}

// workaround: qt-announcements (docs/workarounds.md)
void Announcer::say(const QString& text) {
    // Coming into view is the news, which Orca reads as it hears of it.
    notification_->hide();
    text_->setText(text);
    notification_->show();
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
