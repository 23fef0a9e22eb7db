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
//
// The list also tells when it changes its own field, or opens or closes its
// list, so that whoever reports changes to the user (a screen reader's
// events) can tell them from the user's own.
class PickList : public QComboBox {
    Q_OBJECT

public:
    explicit PickList(QWidget* parent);
    ~PickList() override;

    // Entries are appended with no entry selected and the edit field showing
    // initialText, which need not be one of the entries.
    void setInitialText(const QString& initialText);

    // Whether the last pick was made in the opened list, which gives the
    // focus back to the field as it closes: a screen reader then says the
    // list with its text and description once more by itself.
    bool pickedInOpenedList() const { return pickedInOpenedList_; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void picked();

    // Around each change the list makes to its own field's text and caret: a
    // pick by key, with its picked(); and, from the closing of the opened
    // list until the event loop runs again, the text that list leaves. Every
    // begin has its end, at the latest as the list is destroyed.
    void fieldChangeBegins();
    void fieldChangeEnds();
    // Around each opening and closing of the opened list.
    void popupChangeBegins();
    void popupChangeEnds();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pickRow(int row);

    bool pickedInOpenedList_ = false;
    bool closing_ = false;          // the field change of a closing list is under way
    bool watchingChoices_ = false;  // the opened list's choices are seen first
    int choosing_ = -1;             // the entry of the opened list being chosen now
    bool pickedAsClosing_ = false;  // hidePopup() made the choice to come
};
