// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <utility>

#include "ui/accessible_caption.h"
#include "ui/accessible_factory.h"
#include "ui/accessible_label.h"
#include "ui/accessible_line_edit.h"
#include "ui/announcements.h"
#include "ui/atspi_warnings.h"
#include "ui/event_quieting.h"
#include "ui/pick_list.h"
#include "ui/spoken_texts.h"
#include "ui/to_qt.h"

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInterfaceFor);
        keepAtspiNoiseQuiet();
        return true;
    }();
    (void)installed;
    if (qApp && !EventQuieting::of(qApp)) qApp->installEventFilter(new EventQuieting(qApp));
}

namespace {

// Owned by what it calls for; it goes once it has called.
class ListenerWatch : public QObject, public QAccessible::ActivationObserver {
public:
    ListenerWatch(QObject& owner, std::function<void()> then)
        : QObject(&owner), then_(std::move(then)) {
        QAccessible::installActivationObserver(this);
    }
    ~ListenerWatch() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        if (!active || !then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        // Not removed here: Qt is going through its observers.
        deleteLater();
        then();
    }

private:
    std::function<void()> then_;
};

}  // namespace

void whenScreenReaderListens(QObject& owner, std::function<void()> then) {
    if (QAccessible::isActive()) {
        then();
        return;
    }
    new ListenerWatch(owner, std::move(then));
}

void introduceOnActivation(QWidget& window) { announceOnFirstActivation(window); }

void announceResults(QWidget& resultsFrame, QLineEdit& toleranceBox,
                     const colorcode::Results& results, int tolerancePercent) {
    const QString shown = toQString(results.tolerance);
    const QString spoken = spokenTolerance(tolerancePercent);
    const QStringList pieces = spokenSigns(shown);
    // The box says in words what it shows in signs, when the two agree.
    if (pieces.join(QString()) == spoken) setSpokenText(toleranceBox, shown, pieces);
    announce(resultsFrame, spokenResults(results, tolerancePercent));
}

void markHeading(QLabel& label, int level) { label.setProperty(kHeadingLevelProperty, level); }

void describeCaption(QGroupBox& frame) { new FrameCaption(frame); }

// workaround: qt-farewell-text-events (docs/workarounds.md)
void describeFarewell(QMessageBox& box, const QString& spoken) {
    // The message is the box's label that shows the box's text.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != box.text()) continue;
        label->setAccessibleName(spoken);
        // The style lets the mouse select the message, so Qt keeps it in a
        // text document and reports every change to that document, and to
        // its selection, as text news of the label. The label offers a
        // screen reader its name and no text, so nobody could be told that
        // news: Qt's bridge drops it, and from Qt 6.8 warns of each on
        // stderr ("Received text event for invalid interface").
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->quietForLife(*label);
    }
}

// workaround: qt-opened-list-viewport (docs/workarounds.md)
// workaround: orca-quiet-own-changes (docs/workarounds.md)
void quietOwnChanges(PickList& list) {
    QLineEdit* field = list.lineEdit();
    QObject::connect(&list, &PickList::fieldChangeBegins, field, [field] {
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->quiet(field);
    });
    QObject::connect(&list, &PickList::fieldChangeEnds, field, [field] {
        if (EventQuieting* quieting = EventQuieting::of(qApp)) quieting->unquiet(field);
    });
    // Qt 6.8 reports the showing and hiding of an opened list's viewport,
    // which is no part of the accessibility tree: the list's interface does
    // not count it among its children. Orca 48.1 asks the viewport where it
    // stands among them, and Qt warns "QAccessibleTable::indexOfChild Fix my
    // children..." twice for each. Qt 6.4 sends nothing for it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject::connect(&list, &PickList::popupChangeBegins, &list, [&list] {
        if (EventQuieting* quieting = EventQuieting::of(qApp))
            quieting->quietShowing(list.view()->viewport());
    });
    QObject::connect(&list, &PickList::popupChangeEnds, &list, [&list] {
        if (EventQuieting* quieting = EventQuieting::of(qApp))
            quieting->unquietShowing(list.view()->viewport());
    });
#endif
}
