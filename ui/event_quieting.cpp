// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/event_quieting.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

#include "ui/opened_list_focus.h"

EventQuieting* EventQuieting::of(QObject* app) {
    if (!app) return nullptr;
    return app->findChild<EventQuieting*>(QString(), Qt::FindDirectChildrenOnly);
}

void EventQuieting::quiet(QObject* field) {
    quietFields_.append(field);
    updateFiltering();
}

void EventQuieting::unquiet(QObject* field) {
    quietFields_.removeOne(field);
    quietFields_.removeAll(nullptr);
    updateFiltering();
}

void EventQuieting::quietShowing(QObject* widget) {
    quietShowing_.append(widget);
    updateFiltering();
}

void EventQuieting::unquietShowing(QObject* widget) {
    quietShowing_.removeOne(widget);
    quietShowing_.removeAll(nullptr);
    updateFiltering();
}

void EventQuieting::quietForLife(QObject& field) {
    quiet(&field);
    connect(&field, &QObject::destroyed, this, [this] { unquiet(nullptr); });
}

bool EventQuieting::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) ||
        !watched->isWidgetType() || !QAccessible::isActive())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusIn) reportHighlightedEntry(widget);
    // Moving between windows and into and out of popups neither selects
    // nor drops a field's text.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    (event->type() == QEvent::FocusIn ? focusArriving_ : focusLeaving_) = widget;
    if (!focusChanging_) {
        focusChanging_ = true;
        updateFiltering();
        // Qt reports the new focus before it returns to the event loop;
        // should it not, the filter goes all the same.
        QTimer::singleShot(0, this, [this] { focusChanged(); });
    }
    return false;
}

EventQuieting::~EventQuieting() {
    quietFields_.clear();
    quietShowing_.clear();
    focusChanging_ = false;
    updateFiltering();
}

// Qt's update handler is a plain function: it finds the object through the
// application.
void EventQuieting::filterEvent(QAccessibleEvent* event) {
    if (EventQuieting* self = of(qApp))
        self->filter(event);
    else
        QAccessible::installUpdateHandler(nullptr);
}

// workaround: orca-quiet-own-changes (docs/workarounds.md)
void EventQuieting::filter(QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
            if (quietFields_.contains(event->object())) return;
            break;
        case QAccessible::TextSelectionChanged:
            if (quietFields_.contains(event->object()) ||
                standsFor(event->object(), focusArriving_) ||
                standsFor(event->object(), focusLeaving_))
                return;
            break;
        case QAccessible::ObjectShow:
        case QAccessible::ObjectHide:
        case QAccessible::StateChanged:
            if (quietShowing_.contains(event->object())) return;
            break;
        case QAccessible::Focus:
            deliver(event);
            focusChanged();
            return;
        default:
            break;
    }
    deliver(event);
}

void EventQuieting::focusChanged() {
    focusChanging_ = false;
    focusArriving_ = focusLeaving_ = nullptr;
    updateFiltering();
}

// workaround: qt-update-handler-swap (docs/workarounds.md)
void EventQuieting::deliver(QAccessibleEvent* event) {
    if (otherHandler_) {
        otherHandler_(event);
        return;
    }
    // Out of the way while the event takes Qt's own path to the platform
    // (event_quieting.h: public Qt has no other). It passes
    // updateAccessibility() twice so; of all events only a table model change
    // has an effect there before it is handed on, and none comes during a
    // pick or a change of focus.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterEvent);
}

void EventQuieting::updateFiltering() {
    quietFields_.removeAll(nullptr);
    quietShowing_.removeAll(nullptr);
    const bool wanted = !quietFields_.isEmpty() || !quietShowing_.isEmpty() || focusChanging_;
    if (wanted == filtering_) return;
    filtering_ = wanted;
    if (wanted)
        otherHandler_ = QAccessible::installUpdateHandler(filterEvent);
    else
        QAccessible::installUpdateHandler(otherHandler_);
}

// The field a widget stands for: a list's field has the list as its focus
// proxy.
bool EventQuieting::standsFor(QObject* object, const QWidget* widget) {
    if (!widget || !object || !object->isWidgetType()) return false;
    for (auto* w = static_cast<QWidget*>(object); w; w = w->focusProxy()) {
        if (w == widget) return true;
    }
    return false;
}
