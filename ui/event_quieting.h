// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Accessibility events that Qt sends and a screen reader misreads, held
// back from it.
//
// Two kinds of event that Qt sends are misread by Orca 43:
// - a field taking the focus by Tab selects its text, and the previous one
//   drops its selection, before Qt reports the new focus: Orca says the
//   selected text ("4.7 seleccionado") and "texto no seleccionado", and then,
//   for the focus, the field with its text once more;
// - a list that picks an entry replaces its field's text and the caret moves
//   to the end: after Home or End Orca takes that for the user's own move
//   and says the character after the last one, "en blanco"; and it says the
//   new text on its own, before the band's meaning that names the colour
//   again.
// Besides, some events no screen reader can be told anything by (a hidden
// part of an opened list showing; news of a text a label does not offer)
// are held back too, for the warnings and questions they bring
// (accessibility.cpp says which, and why).
//
// What is held back, and for how long:
// - of a quieted field: its text inserted, removed or updated, its caret
//   moves and its selection changes; from quiet() to unquiet() (each
//   quiet() has its unquiet(): a field quieted twice is quiet until both
//   ended), or for as long as it lives (quietForLife());
// - of a quieted widget: its showing, its hiding and its state changes;
//   from quietShowing() to unquietShowing(), paired the same way;
// - during a change of focus: a selection change of the widget that takes
//   the focus or the one that gives it up, or of a field that has either of
//   them as its focus proxy; from the focus event until Qt reports the new
//   focus, or at the latest until the event loop runs again. Moving between
//   windows and into and out of popups is no such change.
// A quieted object that is destroyed stops being quieted by itself.
//
// What always passes: everything else, whichever object it is of; among it
// the report of the new focus, which ends the quieting of a change of focus.
// What passes, passes in the order Qt sends it, unchanged and at once;
// nothing is kept to be sent later.
//
// How: Qt's update handler (QAccessible::installUpdateHandler) is the one
// place every accessibility event passes. The filter is installed as the
// handler only while something is quieted, and the handler it displaced is
// put back as soon as nothing is. An event that passes goes on to the
// displaced handler, if there was one (Qt Test's, say); if there was none,
// to Qt's own path to the platform's screen reader bridge, which public Qt
// offers no way to call while a handler is installed: updateAccessibility()
// hands every event to the handler instead of the platform, and the
// platform's side (QPlatformAccessibility) is reached only through Qt's
// private and platform headers, which the program does not use. So for the
// time it hands one event on, the filter takes itself out and puts itself
// back (read in Qt 6.4.2's source; Qt 6.8's header declares the same
// functions and no other way). An event sent while one is being handed on
// would reach the platform unfiltered; Qt 6.4's AT-SPI bridge sends none of
// its own as it passes one on.
//
// Who owns it: the application, as one child object made with the first
// window (installAccessibleRoles, accessibility.h), which is also the
// application's event filter for changes of focus; of() finds it. As it is
// destroyed it ends every quieting and puts back the handler it displaced.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class EventQuieting : public QObject {
    Q_OBJECT

public:
    explicit EventQuieting(QObject* app) : QObject(app) {}
    ~EventQuieting() override;

    // The one the application owns, made with the first window.
    static EventQuieting* of(QObject* app);

    void quiet(QObject* field);
    void unquiet(QObject* field);
    void quietShowing(QObject* widget);
    void unquietShowing(QObject* widget);
    // For as long as the object lives.
    void quietForLife(QObject& field);

    // Watches focus changes, and lists that open with an entry highlighted
    // (opened_list_focus.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void filterEvent(QAccessibleEvent* event);
    void filter(QAccessibleEvent* event);
    void focusChanged();
    void deliver(QAccessibleEvent* event);
    void updateFiltering();
    static bool standsFor(QObject* object, const QWidget* widget);

    QList<QPointer<QObject>> quietFields_;   // fields whose text news goes unsaid
    QList<QPointer<QObject>> quietShowing_;  // widgets whose showing goes unsaid
    QPointer<QWidget> focusLeaving_;         // the widgets of a focus change under way
    QPointer<QWidget> focusArriving_;
    bool focusChanging_ = false;
    QAccessible::UpdateHandler otherHandler_ = nullptr;
    bool filtering_ = false;
};
