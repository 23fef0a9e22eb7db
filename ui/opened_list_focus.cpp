// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/opened_list_focus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QTimer>

// workaround: orca-opened-list-focus (docs/workarounds.md)
void reportHighlightedEntry(QWidget* focused) {
    auto* view = qobject_cast<QAbstractItemView*>(focused);
    if (!view) return;
    QTimer::singleShot(0, view, [view] {
        const QModelIndex current = view->currentIndex();
        if (!current.isValid() || !view->hasFocus() || !QAccessible::isActive()) return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
        QAccessibleInterface* entry =
            table ? table->cellAt(current.row(), current.column()) : nullptr;
        if (!entry) return;
        QAccessibleEvent focus(view, QAccessible::Focus);
        focus.setChild(list->indexOfChild(entry));
        QAccessible::updateAccessibility(&focus);
    });
}
