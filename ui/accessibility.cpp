// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/texts.h"
#include "ui/to_qt.h"

namespace {

// A line that joins a band to its list says nothing of its own.
class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("MainWindow"))
        return new QAccessibleWidget(w, QAccessible::Window);
    if (className == QLatin1String("Band")) return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("LeaderLine")) return new DecorationAccessible(w);
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

QString spokenLabel(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

QString bandDescription(const colorcode::Reading& reading, const colorcode::BandChange& change) {
    const QString colour = toQString(change.name);
    switch (change.band) {
        case 0:
            return texts::kBandFirst.arg(colour).arg(reading.primero());
        case 1:
            return texts::kBandSecond.arg(colour).arg(reading.segundo());
        case 2:
            return texts::kBandMultiplier.arg(
                colour, toQString(colorcode::numberText(reading.multiplicador(), "")));
        default: {
            const QString tolerance = toQString(colorcode::toleranceText(reading.tolerancia()));
            return change.effect == colorcode::BandChange::Effect::Hide
                       ? texts::kBandToleranceNone.arg(tolerance)
                       : texts::kBandTolerance.arg(colour, tolerance);
        }
    }
}
