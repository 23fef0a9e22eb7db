// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told, and when, as the window asks for it.
// Everything goes through Qt's accessibility API (QAccessible): interfaces
// for the program's widgets, names and descriptions, and the events a screen
// reader hears. What the window shows is never changed for it.
//
// Checked with Orca 43 on AT-SPI (tests/a11y/orca_test.*), which is where the
// reasons for each piece come from. The pieces, each in a file of its own:
// the interfaces (accessible_*.h; which widget has which, accessible_factory.h),
// the announcements (announcements.h) and the events held back
// (event_quieting.h).

#include <QString>
#include <functional>

#include "model/reading.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QObject;
class QWidget;
class PickList;

// Installs, once, the interfaces for the window's own kinds of widget and for
// its labels, heading and text boxes, and the filter that keeps misleading
// events from a screen reader. Called when the window is built.
void installAccessibleRoles();

// Calls `then` once a screen reader listens: at once if one does already,
// else as soon as Qt's accessibility comes on, before the screen reader can
// ask anything of the window. `owner` going first calls nothing.
void whenScreenReaderListens(QObject& owner, std::function<void()> then);

// Lets a screen reader that does not say a window's description as the
// window comes up hear it all the same, once, when `window` is first active.
void introduceOnActivation(QWidget& window);

// Says text once through a screen reader, where the user is, without moving
// the focus: after a pick, the band's meaning; after Calcular, the results.
// `near` is the widget the news is about (announcements.cpp).
void announce(QWidget& near, const QString& text);

// After Calcular: says the four results, and lets the tolerance box tell its
// text in words while it holds what Calcular wrote. `resultsFrame` is the
// frame the news is about.
void announceResults(QWidget& resultsFrame, QLineEdit& toleranceBox,
                     const colorcode::Results& results, int tolerancePercent);

// Makes `label` a heading of the given level (1 for the topmost) to a
// screen reader.
void markHeading(QLabel& label, int level);

// Lets a screen reader that reviews the window line by line meet the
// frame's caption, where it is drawn; nothing is drawn for it.
void describeCaption(QGroupBox& frame);

// The farewell box's message as a screen reader says it: one sentence a line.
void describeFarewell(QMessageBox& box, const QString& spoken);

// Keeps the list's own changes from a screen reader. While the list changes
// its field, the field's text changes and caret and selection moves are not
// reported: a list that picks an entry replaces its field's text, and a
// screen reader would say the colour once more before the band's meaning,
// and take the caret landing at the end for the user's own move and say
// "blank" for the character after the last. While the list opens or closes,
// the showing and hiding of its opened list's viewport, which is no object a
// screen reader can reach, are not reported.
void quietOwnChanges(PickList& list);
