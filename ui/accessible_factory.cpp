// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "ui/accessible_caption.h"
#include "ui/accessible_decoration.h"
#include "ui/accessible_label.h"
#include "ui/accessible_line_edit.h"
#include "ui/accessible_notification.h"
#include "ui/accessible_pick_list.h"
#include "ui/accessible_window.h"
#include "ui/announcements.h"
#include "ui/band.h"
#include "ui/leader_line.h"
#include "ui/main_window.h"
#include "ui/pick_list.h"

namespace {

// The object as a T when Qt asks at the step of T's own class.
template <class T>
T* atOwnClass(const QString& key, QObject* object) {
    if (key != QLatin1String(T::staticMetaObject.className())) return nullptr;
    return qobject_cast<T*>(object);
}

}  // namespace

QAccessibleInterface* accessibleInterfaceFor(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (auto* w = atOwnClass<MainWindow>(key, object)) return accessibleWindow(w);
    if (auto* w = atOwnClass<Band>(key, object)) return accessibleBand(w);
    if (auto* w = atOwnClass<PickList>(key, object)) return accessiblePickList(w);
    if (auto* w = atOwnClass<LeaderLine>(key, object)) return accessibleDecoration(w);
    if (auto* w = atOwnClass<QLineEdit>(key, object)) return accessibleLineEdit(w);
    if (auto* w = atOwnClass<QLabel>(key, object)) return accessibleLabel(w);
    if (auto* w = atOwnClass<Announcer>(key, object)) return accessibleAnnouncer(w);
    if (auto* w = atOwnClass<AnnouncerNews>(key, object)) return accessibleNotification(w);
    if (auto* w = atOwnClass<AnnouncerText>(key, object)) return accessibleNotificationText(w);
    if (auto* w = atOwnClass<FrameCaption>(key, object)) return accessibleCaption(w);
    return nullptr;
}
