// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessible_pick_list.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QVariant>

// workaround: qt-pick-list-value (docs/workarounds.md)
// workaround: qt-pick-list-key (docs/workarounds.md)

namespace {

// On Linux Qt names an editable combo box by its text (QAccessibleComboBox,
// private to Qt: "on Linux we use relations for this, name is text"), and a
// screen reader's review of the window reads it so. Orca 48.1 says a combo
// box's label, name, role and value, and takes the value of Qt's from the
// name too: a pick said the colour as the name, as the value and in the
// band's meaning, "Tolerancia Dorado cuadro combinado editable Dorado".
// Orca 43 says the label and the text once. From Qt 6.8 an interface can
// give the object attributes, and Orca 48 takes a combo box's value from
// "valuetext" before anything else: a list gives an empty one, and Orca 48
// says the text once, as the name. Orca 43 skips an empty one. Qt 6.4 has
// no attributes.
//
// Qt's interface names Down as the key of the list (its accelerator text)
// and gives its actions no key; Qt's AT-SPI bridge answers a screen
// reader's question for an action's key with that text, and Orca's
// where-am-I told the user that Down opens the list. Down picks the next
// entry (pick_list.cpp); Alt+Down opens the list, and so on both Qt 6.4.2
// and 6.8.2 the list has an interface of its own. The rest is as Qt's own
// for a combo box on each version (6.4.2, 6.8.2): Qt 6.4 reports no
// editable state.
class PickListAccessible : public QAccessibleWidget {
public:
    explicit PickListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shownText();
        if (t == QAccessible::Accelerator) return openingKey();
        QString str = t == QAccessible::Name ? shownText() : QString();
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = isValid() && list()->view() && list()->view()->isVisible();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        s.editable = list()->isEditable();
#endif
        return s;
    }

    // The opened list, and the edit field.
    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == list()->view()) return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!list()->isEditable()) return nullptr;
        const QLineEdit* field = list()->lineEdit();
        const QRect global(field->mapToGlobal(QPoint(0, 0)), field->size());
        return global.contains(x, y) ? child(1) : nullptr;
    }
    // The list is the focus proxy of its field, which never has the focus
    // itself but is where the caret is.
    QAccessibleInterface* focusChild() const override {
        return list()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (list()->view() && list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction()) return {openingKey()};
        return {};
    }

private:
    // In the words of Qt's catalogue, as Qt names keys to the user.
    static QString openingKey() {
        return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_Down))
            .toString(QKeySequence::NativeText);
    }
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    QString shownText() const {
        return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
    }
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// The list with its empty "valuetext", for Orca 48.
class PickListWithValueText : public PickListAccessible, public QAccessibleAttributesInterface {
public:
    using PickListAccessible::PickListAccessible;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleAttributesInterface
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom) return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), {}}});
    }
};
#endif

}  // namespace

QAccessibleInterface* accessiblePickList(QWidget* list) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return new PickListWithValueText(list);
#else
    return new PickListAccessible(list);
#endif
}
