// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A frame's caption is the frame's name, and a screen reader's review of the
// window, which reads the frame's children and not the frame, would never
// meet it. A widget that draws nothing stands where the caption is drawn and
// says it.

#include <QWidget>

class QAccessibleInterface;
class QGroupBox;

// The widget that stands for a frame's caption: a child of the frame, under
// its other children, that takes neither the mouse nor the focus.
class FrameCaption : public QWidget {
    Q_OBJECT

public:
    explicit FrameCaption(QGroupBox& frame);
};

// The interface for a FrameCaption, for the program's accessibility factory.
QAccessibleInterface* accessibleCaption(QWidget* caption);
