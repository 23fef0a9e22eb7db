#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include "ui/texts.h"

namespace {

// A label's words as a screen reader should say them: without the colons
// that end it ("Tercer Valor::" has two).
QString withoutColons(QString text) {
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

// --- The window -------------------------------------------------------------

// The title bar's runs of equals signs would be read out one by one, or as
// "siete igual"; the window is named by its words. The heading at its top
// tells what the window is for, so it is what describes the window: a screen
// reader says it when the window comes up.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return texts::kWindowTitleSpoken;
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return texts::kHeading;
        return QAccessibleWidget::text(t);
    }
};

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

// --- Labels, pictures and the heading --------------------------------------

// Every QLabel: the same as Qt's own interface for it, but for two things.
// On Linux a screen reader takes a control's name from the label that
// labels it, and Qt gives it the label's own text, colons and all; a label
// that labels a control is named here without them. And the window's
// heading, Label6, has the heading role.
//
// Qt creates a widget's interface the first time anybody asks, which may be
// while the label is still being made, before it has its name or its buddy:
// so this interface is made for every label and looks at the label only when
// it is asked.
class LabelAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit LabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        if (!label()->pixmap().isNull()) return QAccessible::Graphic;
        if (label()->objectName() == QLatin1String("Label6")) return QAccessible::Heading;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        QString str = label()->text();
        if (label()->textFormat() == Qt::RichText ||
            (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(str))) {
            QTextDocument doc;
            doc.setHtml(str);
            str = doc.toPlainText();
        }
        if (label()->buddy()) str = withoutColons(withoutMnemonic(str));
        return str;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto result = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* buddy =
                    QAccessible::queryAccessibleInterface(label()->buddy()))
                result.append({buddy, QAccessible::Labelled});
        }
        return result;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleImageInterface
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override {
        const QPixmap pixmap = label()->pixmap();
        return pixmap.isNull() ? QSize() : pixmap.deviceIndependentSize().toSize();
    }
    QPoint imagePosition() const override {
        if (label()->pixmap().isNull()) return {};
        return label()->mapToGlobal(QPoint(0, 0));
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // "&Texto" is shown as "Texto" with the T underlined; "&&" shows "&".
    static QString withoutMnemonic(const QString& text) {
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&') && ++i == text.size()) break;
            result.append(text.at(i));
        }
        return result;
    }
};

// --- Which interface for which widget ---------------------------------------

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("MainWindow")) return new WindowAccessible(w);
    if (className == QLatin1String("Band")) return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("LeaderLine")) return new DecorationAccessible(w);
    if (className == QLatin1String("QLabel")) return new LabelAccessible(w);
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

QString spokenTolerance(int percent) { return texts::kToleranceSpoken.arg(percent); }

void describeFarewell(QMessageBox& box, const QString& spoken) {
    // The message is the box's label that shows the box's text.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == box.text()) label->setAccessibleName(spoken);
    }
}
