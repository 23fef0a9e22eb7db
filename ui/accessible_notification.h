// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The interface of an announcer (announcements.h): an object with the
// notification role, which a screen reader reads out as it becomes visible,
// and which stands nowhere on screen.

class QAccessibleInterface;
class QWidget;

// The interfaces of an Announcer, its notification and the news in it, for
// the program's accessibility factory.
QAccessibleInterface* accessibleAnnouncer(QWidget* announcer);
QAccessibleInterface* accessibleNotification(QWidget* notification);
QAccessibleInterface* accessibleNotificationText(QWidget* text);
