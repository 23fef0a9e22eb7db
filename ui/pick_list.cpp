// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/pick_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "ui/focus_ring.h"
#include "ui/look.h"

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    // The edit field comes with a completer of its own, an empty one:
    // setEditable(true) would build one over the list's entries only for it
    // to be dropped below, and the popup with its view as well, long before
    // the list is first opened (Qt builds that when it is needed).
    auto* edit = new QLineEdit(this);
    edit->setCompleter(new QCompleter(edit));
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    // The completer would both complete typed names and report them as picks.
    setCompleter(nullptr);
    setMaxVisibleItems(look::kListRowsShown);
    // QComboBox matches the edited text against its entries when editing
    // finishes and then reports the match as activated; a pick must come from
    // the list itself, so that connection is cut.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    // What remains of activated() is a choice in the opened list, unless
    // hidePopup() has made it already.
    connect(this, &QComboBox::activated, this, [this] {
        if (std::exchange(pickedAsClosing_, false)) return;
        pickedInOpenedList_ = true;
        emit picked();
    });
}

PickList::~PickList() {
    if (closing_) emit fieldChangeEnds();
}

void PickList::hidePopup() {
    // A pick in the opened list closes it first and then sets the field's
    // text: the list's own change, not the user's, until the event loop
    // runs again.
    if (!closing_) {
        closing_ = true;
        emit fieldChangeBegins();
        QTimer::singleShot(0, this, [this] {
            closing_ = false;
            emit fieldChangeEnds();
        });
    }
    // workaround: orca-pick-in-opened-list (docs/workarounds.md)
    // A choice of another entry is made before the list closes, not after,
    // as QComboBox would: closing gives the focus back to the field, and a
    // screen reader then reads the list with its description, which must be
    // the new band's meaning already.
    if (const int row = std::exchange(choosing_, -1); row >= 0 && row != currentIndex()) {
        setCurrentIndex(row);
        pickedInOpenedList_ = true;
        pickedAsClosing_ = true;
        emit picked();
    }
    emit popupChangeBegins();
    QComboBox::hidePopup();
    emit popupChangeEnds();
}

bool PickList::eventFilter(QObject* watched, QEvent* event) {
    // Ahead of QComboBox's own filter on the opened list, which closes it and
    // then makes the choice: the entry that Enter or a click is about to
    // choose, kept only while that event is handled. The conditions are
    // QComboBox's; where it refuses the event the list stays open, and the
    // entry is forgotten before anything else can close it.
    if (watched == view() || watched == view()->viewport()) {
        const QModelIndex at = view()->currentIndex();
        const bool choosable = at.isValid() && (at.flags() & Qt::ItemIsEnabled);
        bool chooses = false;
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            chooses = key == Qt::Key_Return || key == Qt::Key_Enter;
        } else if (event->type() == QEvent::MouseButtonRelease && watched == view()->viewport()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            chooses = view()->rect().contains(mouse->position().toPoint()) &&
                      (at.flags() & Qt::ItemIsSelectable);
        }
        if (chooses && choosable) {
            choosing_ = at.row();
            QTimer::singleShot(0, this, [this] {
                choosing_ = -1;
                pickedAsClosing_ = false;
            });
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void PickList::setInitialText(const QString& initialText) {
    // Adding items selects the first one; undo that without losing the text.
    setCurrentIndex(-1);
    setEditText(initialText);
}

void PickList::pickRow(int row) {
    row = std::clamp(row, 0, count() - 1);
    if (row == currentIndex()) return;
    emit fieldChangeBegins();
    setCurrentIndex(row);
    pickedInOpenedList_ = false;
    emit picked();
    emit fieldChangeEnds();
}

void PickList::showPopup() {
    // The opened list is a window of its own and takes the desktop's colours,
    // as the context menus and the message box do. QComboBox hands it the
    // list's palette instead, which for the first and the last list is the
    // design's white field with its black text, and which reaches the popup
    // anyway, as QComboBox lets its popup inherit from it: so every role is
    // set, each time the list opens, since QComboBox hands its palette on
    // again whenever that changes.
    emit popupChangeBegins();
    QComboBox::showPopup();
    emit popupChangeEnds();
    if (!watchingChoices_) {
        // Installed after QComboBox's, so asked first.
        view()->installEventFilter(this);
        view()->viewport()->installEventFilter(this);
        watchingChoices_ = true;
    }
    QPalette desktop = QApplication::palette(view());
    desktop.setResolveMask(~QPalette::ResolveMask{0});
    view()->window()->setPalette(desktop);
}

void PickList::keyPressEvent(QKeyEvent* event) {
    // Shift changes nothing here; Alt+Down opens the list and Ctrl's keys
    // belong to the edit field, so those go to QComboBox.
    const bool plain =
        (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    if (count() == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const int page = std::max(1, maxVisibleItems() - 1);
    const int current = currentIndex();
    if (!plain) {
        // With Alt or Ctrl, QComboBox still moves one entry on Up (but
        // Ctrl+Up, the edit field's), on a Page key, and on Down (but
        // Alt+Down, which opens the list, and Ctrl+Down): a pick all the
        // same, made here so that it is told as every other pick is.
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const bool alt = event->modifiers() & Qt::AltModifier;
        const int key = event->key();
        if ((key == Qt::Key_Up && !ctrl) || key == Qt::Key_PageUp) {
            pickRow(current < 0 ? 0 : current - 1);
        } else if ((key == Qt::Key_Down && !ctrl && !alt) || key == Qt::Key_PageDown) {
            pickRow(current + 1);
        } else {
            QComboBox::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    }
    switch (event->key()) {
        // With no entry selected yet, Up and the Page keys go to the first
        // entry, as Down does; Home and End go where they always go.
        case Qt::Key_Up:
            pickRow(current < 0 ? 0 : current - 1);
            break;
        case Qt::Key_Down:
            pickRow(current + 1);
            break;
        case Qt::Key_PageUp:
            pickRow(current < 0 ? 0 : current - page);
            break;
        case Qt::Key_PageDown:
            pickRow(current < 0 ? 0 : current + page);
            break;
        case Qt::Key_Home:
            pickRow(0);
            break;
        case Qt::Key_End:
            pickRow(count() - 1);
            break;
        default:
            QComboBox::keyPressEvent(event);
            return;
    }
    event->accept();
}

void PickList::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    focus_ring::paint(this);
}

void PickList::wheelEvent(QWheelEvent* event) {
    // Scrolling over a closed list would change its text without a pick.
    event->ignore();
}
