// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

// A drop-down list with an edit field whose only event is a pick: a click (or
// Enter) on an entry of the opened list, or the arrow, Page, Home and End keys
// on the closed list. Typing in the edit field, pressing Enter there, leaving
// the field or turning the wheel is no pick, and nothing typed is ever added
// to the list. Out of the box QComboBox does both of those things, so this
// class switches them off. The opened list takes the desktop's colours,
// whatever the field's are.
class PickList : public QComboBox {
    Q_OBJECT

public:
    explicit PickList(QWidget* parent);

    // Entries are appended with no entry selected and the edit field showing
    // initialText, which need not be one of the entries.
    void setInitialText(const QString& initialText);

    void showPopup() override;

signals:
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void pickRow(int row);
};
