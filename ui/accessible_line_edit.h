// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text interface of every QLineEdit, in place of Qt's own
// (QAccessibleLineEdit), which fails a screen-reader user three ways:
//
// - Text boundaries. QLineEdit's interface answers "the word (or character,
//   or sentence) at, before or after this offset" with the defaults of
//   QAccessibleTextInterface, whose loops over QTextBoundaryFinder never end
//   when the finder runs out of boundaries (it gives -1, which is always
//   less than the length the loops compare it with): a screen reader asking
//   for the word at the caret at the end of a field freezes the program for
//   good, 100 % CPU. Every Qt 6 release so far has those loops; checked with
//   Qt 6.4.2 (Debian 12) and 6.8.2 (Debian 13). This interface computes every
//   boundary itself, without Qt's defaults, on every Qt: docs/workarounds.md
//   says how to tell when a Qt has the loops mended.
// - Runs of text attributes. Qt 6.4 answers "where does the run of
//   attributes around this offset start and end" with an empty run at the
//   offset; Orca 43 builds what it says of a line from those runs and ends
//   the line a character early ("4." for 4.7, nothing for 0). A line edit has
//   no attributes: here it is one run over the whole text.
// - Ranges. Qt takes any start and end an assistive client sends and
//   subtracts one from the other in int, which overflows for the ranges a
//   client may send (INT_MIN to INT_MAX); here every offset is first brought
//   into the text.
//
// Besides, a box may tell its whole text in the words it is said in, while
// it shows the signs they stand for (setSpokenText): the characters, words
// and selections a screen reader reads one by one stay those on screen.

#include <QStringList>
#include <QtGlobal>

class QAccessibleInterface;
class QLineEdit;

class QWidget;

// The interface for a QLineEdit, for the program's accessibility factory.
QAccessibleInterface* accessibleLineEdit(QWidget* lineEdit);

// The words a line edit gives a screen reader for each character it shows,
// one entry a character of `shown`, for as long as it shows `shown` and has
// not been edited: its line and value are said in those words, while a
// screen reader that reads it by character or word meets the characters on
// screen.
void setSpokenText(QLineEdit& edit, const QString& shown, const QStringList& spokenPieces);
