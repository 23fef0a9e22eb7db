#pragma once

// What a screen reader is told, and when. Everything here goes through Qt's
// accessibility API (QAccessible): interfaces for the program's widgets,
// names and descriptions, and the events a screen reader hears. What the
// window shows is never changed for it.
//
// Checked with Orca 43 on AT-SPI (tests/a11y/orca_test.*), which is where the
// reasons for each piece below come from.

#include <QString>

class QLineEdit;
class QMessageBox;

// Installs, once, the interfaces for the window's own kinds of widget and for
// its labels, heading and text boxes. Called when the window is built.
void installAccessibleRoles();

// The tolerance as it is said, in words, whatever the punctuation level:
// "más o menos 5 por ciento".
QString spokenTolerance(int percent);

// The text a line edit gives a screen reader instead of what it shows, for as
// long as it shows `shown` and has not been edited.
void setSpokenText(QLineEdit& edit, const QString& shown, const QString& spoken);

// The farewell box's message as a screen reader says it: one sentence a line.
void describeFarewell(QMessageBox& box, const QString& spoken);
