// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How news reaches a screen reader where the user is, without moving the
// focus (announce() of accessibility.h is made here): outright from Qt 6.8,
// through an Announcer before; and from Qt 6.8 the window's description,
// announced as the window first comes up.

#include <QLabel>
#include <QWidget>

// Qt 6.4 on AT-SPI has no way to say a text outright, and Orca 43 could not
// hear an announcement anyway. What it offers, and Orca 43 speaks, is an
// object with the notification role becoming visible: Qt sends the AT-SPI
// "showing" state change and Orca reads out the notification's name (and
// keeps it in its list of notifications), wherever the focus is, without
// moving it. From Qt 6.8 this is not used: Qt 6.11 no longer reports a
// hidden widget shown again, so the news would go unsaid.
//
// The others fall short: Qt 6.4 ignores QAccessible::Alert on AT-SPI; it
// sends name and description changes with the object instead of the new
// text, which Orca cannot say, and Orca says them only for the focused
// object anyway; an object with the alert role is read only when it opens
// as a window and takes the focus.
//
// So an announcement is a notification object without a size, shown anew
// with the news. The news is the text of a label inside it, not its name:
// Orca 43 speaks a notification with the labels in it, and puts those, and
// only those, on the braille display as a flash message and in its history
// of notifications, leaving out any label whose words the notification's
// name holds already. All of it stands off screen, so that no screen reader
// finds it among what is shown (AT-SPI's "showing"), while the news is
// read: Orca reads the labels of a notification that is not shown where the
// notification lies in a status bar, which is what the announcer is, to a
// screen reader. Their interfaces are accessible_notification.h.
class Announcer : public QWidget {
    Q_OBJECT

public:
    // The announcer that lives in `near`, the widget the news is about; made
    // the first time.
    static Announcer& in(QWidget& near);

    // Says text once.
    void say(const QString& text);

private:
    explicit Announcer(QWidget& near);
    QWidget* notification_;
    QLabel* text_;
};

// The notification an Announcer shows anew for each news, and the news in it.
class AnnouncerNews : public QWidget {
    Q_OBJECT

public:
    explicit AnnouncerNews(QWidget& announcer);
};

class AnnouncerText : public QLabel {
    Q_OBJECT

public:
    explicit AnnouncerText(QWidget& notification);
};

// Orca 43 says the window's description (the heading) when the window comes
// up. Orca 48.1 does not: it presents the window as the object the focus came
// from as well, and leaves out the description of that one as said before.
// From Qt 6.8 a text can be announced outright, which Orca 48 says and Orca
// 43, which has no such event, never hears: so once, the first time the
// window is active, it announces its description. Drop this once no Orca
// that leaves the description out is in use. Before Qt 6.8 this does
// nothing.
void announceOnFirstActivation(QWidget& window);
