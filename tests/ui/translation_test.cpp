// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts Qt draws for the window read Spanish whatever the locale. The
// test runs under LANG=C, where Qt on its own draws them in English, with
// the application set up as main() sets it up.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "tests/design.h"
#include "tests/ui/window_fixture.h"
#include "ui/translation.h"

namespace {

// The words of an edit field's standard context menu, in order, without
// mnemonics and shortcuts ("Cor&tar\tControl+X" is "Cortar").
QStringList menuWords(QLineEdit* field) {
    // The caller owns the menu Qt builds here, and its actions go with it, so the texts are copied
    // out before it is deleted. It is built afresh at each call and so takes its words from the
    // translators installed at that moment; catalogueThatCannotBeLoaded relies on this when it
    // asks the same field twice.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList words;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        words << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return words;
}

// The order counts here, since the lists are compared item by item with what menuWords returns.
const QStringList kEditableMenu = {QStringLiteral("Deshacer"),        QStringLiteral("Rehacer"),
                                   QStringLiteral("Cortar"),          QStringLiteral("Copiar"),
                                   QStringLiteral("Pegar"),           QStringLiteral("Borrar"),
                                   QStringLiteral("Seleccionar todo")};
// Qt leaves the editing actions out of a read-only field's menu, so two of the seven remain.
const QStringList kReadOnlyMenu = {QStringLiteral("Copiar"), QStringLiteral("Seleccionar todo")};
const QStringList kEnglishMenu = {QStringLiteral("Undo"),      QStringLiteral("Redo"),
                                  QStringLiteral("Cut"),       QStringLiteral("Copy"),
                                  QStringLiteral("Paste"),     QStringLiteral("Delete"),
                                  QStringLiteral("Select All")};

// Finds translators by their parent, the application object, and not by whether they are in use:
// one taken out with removeTranslator is still listed, and one with another parent, or none, is
// not.
QList<QTranslator*> installedCatalogues() { return qApp->findChildren<QTranslator*>(); }

// Messages Qt logs while one is alive.
class MessageCatcher {
public:
    // The earlier handler is kept only to be put back. While the catcher lives, messages are
    // stored and not passed on, so they do not reach the test's log.
    MessageCatcher() { previous_ = qInstallMessageHandler(&MessageCatcher::catchOne); }
    ~MessageCatcher() { qInstallMessageHandler(previous_); }
    static QStringList& caught() {
        // Static because a message handler is a plain function with no object to write to. The
        // list therefore outlives each catcher and can be read after it is gone, but it also keeps
        // growing until someone clears it.
        static QStringList messages;
        return messages;
    }

private:
    static void catchOne(QtMsgType, const QMessageLogContext&, const QString& message) {
        caught() << message;
    }
    QtMessageHandler previous_;
};

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editFieldMenusAreSpanish_data();
    void editFieldMenusAreSpanish();
    void farewellButtonIsSpanish();
    void accessibleActionNamesAreSpanish_data();
    void accessibleActionNamesAreSpanish();
    void listActionsAreDescribedInSpanish_data();
    void listActionsAreDescribedInSpanish();

    void catalogueThatCannotBeLoaded_data();
    void catalogueThatCannotBeLoaded();

private:
    std::unique_ptr<MainWindow> w_;
};

// A failure here makes QtTest skip the tests themselves. Under another LANG, Spanish texts could
// come from the locale and prove nothing about the program's own set-up.
void TranslationTest::initTestCase() {
    QCOMPARE(qgetenv("LANG"), QByteArray("C"));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFile::exists(dir + QStringLiteral("/qtbase_es.qm")),
             qPrintable(dir + QStringLiteral("/qtbase_es.qm is missing (qt6-translations-l10n)")));
    // The set-up installed Qt's catalogue, and only that.
    QCOMPARE(installedCatalogues().size(), 1);
}

// Runs before each data row as well as each plain test, so no row sees a window another has used.
void TranslationTest::init() {
    w_ = std::make_unique<MainWindow>();
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    skipAnimation(*w_);
}

// Also runs after a test that failed half-way. farewellButtonIsSpanish closes the window itself,
// hence the check that it is still visible. The answerer must exist before close() is called, to
// be there for the farewell.
void TranslationTest::cleanup() {
    if (w_ && w_->isVisible()) {
        FarewellAnswerer answerer;
        w_->close();
    }
    // Without this the next init() would build its new window while the old one still existed, as
    // the assignment deletes the old one last.
    w_.reset();
}

void TranslationTest::editFieldMenusAreSpanish_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<QStringList>("expected");
    // Eight rows in all: the fields of four lists, three read-only results, and TxtTol, which
    // stands apart because it can be typed in.
    for (const char* list : {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"})
        QTest::addRow("list %s: editable field", list)
            << QString::fromLatin1(list) << true << kEditableMenu;
    for (const char* box : {"txtO", "TxtKO", "TxtMO"})
        QTest::addRow("result %s: read-only, copy and select all", box)
            << QString::fromLatin1(box) << false << kReadOnlyMenu;
    QTest::addRow("result TxtTol: editable") << QStringLiteral("TxtTol") << false << kEditableMenu;
}

void TranslationTest::editFieldMenusAreSpanish() {
    QFETCH(QString, name);
    QFETCH(bool, inList);
    QFETCH(QStringList, expected);
    // lineEdit() is null for a list that is not editable, which the check below turns into a plain
    // failure.
    QLineEdit* field = inList ? control<QComboBox>(*w_, qPrintable(name))->lineEdit()
                              : control<QLineEdit>(*w_, qPrintable(name));
    QVERIFY(field);
    const QStringList words = menuWords(field);
    // Looked for first so that a failure names the English word and shows the whole menu; the
    // comparison after it also catches missing, extra or misplaced entries.
    for (const QString& english : kEnglishMenu)
        QVERIFY2(!words.contains(english),
                 qPrintable(QStringLiteral("English '%1' in: %2").arg(english, words.join(u'|'))));
    QCOMPARE(words, expected);
}

void TranslationTest::farewellButtonIsSpanish() {
    FarewellAnswerer answerer;
    w_->close();
    // Exactly one box, checked before first() is called, which needs a list that is not empty.
    QCOMPARE(answerer.seen().size(), 1);
    // The whole set of buttons is compared, so a second button beside Ok fails too.
    QCOMPARE(answerer.seen().first().standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answerer.seen().first().okText, design::text(QStringLiteral("text.farewell.ok")));
}

// The names a screen reader may speak for what a control can do, where
// Qt's catalogue has them.
void TranslationTest::accessibleActionNamesAreSpanish_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // These names are Qt's fixed keys for the actions, the same in every language; only
    // localizedActionName turns them into words for the user.
    const QString& press = QAccessibleActionInterface::pressAction();
    const QString& focus = QAccessibleActionInterface::setFocusAction();
    const QString& menu = QAccessibleActionInterface::showMenuAction();
    QTest::newRow("Calcular: press")
        << QStringLiteral("cmdcalcular") << press << QStringLiteral("Pulsar");
    QTest::newRow("Calcular: focus")
        << QStringLiteral("cmdcalcular") << focus << QStringLiteral("PonerFoco");
    QTest::newRow("list: open") << QStringLiteral("cmbcolor1") << menu
                                << QStringLiteral("MostrarMen\u00FA");
    QTest::newRow("list: press") << QStringLiteral("cmbtolerancia") << press
                                 << QStringLiteral("Pulsar");
}

void TranslationTest::accessibleActionNamesAreSpanish() {
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QAccessibleInterface* iface = accessible(control(*w_, qPrintable(name)));
    QVERIFY(iface);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    // The control must really offer the action: a translated name alone would not show that.
    QVERIFY2(actions->actionNames().contains(action),
             qPrintable(actions->actionNames().join(u'|')));
    QCOMPARE(actions->localizedActionName(action), expected);
}

// What a screen reader may say a list's actions do: the program's own
// words, not the catalogue's, which keep "combo box" in English.
void TranslationTest::listActionsAreDescribedInSpanish_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    // Two rows a list, eight in all. Opening and pressing are expected to have the same
    // description, so there is no column for it.
    for (const char* list : {"cmbcolor1", "cmbcolor2", "cmbcolor3", "cmbtolerancia"}) {
        QTest::addRow("%s: open", list)
            << QString::fromLatin1(list) << QAccessibleActionInterface::showMenuAction();
        QTest::addRow("%s: press", list)
            << QString::fromLatin1(list) << QAccessibleActionInterface::pressAction();
    }
}

void TranslationTest::listActionsAreDescribedInSpanish() {
    QFETCH(QString, name);
    QFETCH(QString, action);
    QAccessibleInterface* iface = accessible(control(*w_, qPrintable(name)));
    QVERIFY(iface);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(action),
             qPrintable(actions->actionNames().join(u'|')));
    QCOMPARE(actions->localizedActionDescription(action),
             design::text(QStringLiteral("spoken.action.open_list")));
}

// Without a usable catalogue the program goes on in Qt's English, and says
// nothing about it.
void TranslationTest::catalogueThatCannotBeLoaded_data() {
    // Empty contents with asDirectory false means that nothing is created at all; with asDirectory
    // true the contents are not used.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("asDirectory");
    QTest::newRow("no such file") << QByteArray() << false;
    QTest::newRow("not a catalogue") << QByteArray("qtbase_es: no catalogue\n") << false;
    QTest::newRow("a directory of that name") << QByteArray() << true;
}

void TranslationTest::catalogueThatCannotBeLoaded() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, asDirectory);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("qtbase_es.qm"));
    if (asDirectory) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("qtbase_es.qm")));
    } else if (!contents.isEmpty()) {
        // The file is closed as this block ends, which puts its contents on disk before the loader
        // looks for them.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(contents), contents.size());
    }

    // Take the catalogue the set-up installed away for the while.
    const QList<QTranslator*> before = installedCatalogues();
    // Removing a translator neither deletes it nor changes its parent, so the pointers in the list
    // stay good for installing again below.
    for (QTranslator* t : before) QCoreApplication::removeTranslator(t);
    QLineEdit field;
    // Shows that English is back before the attempt; otherwise the words read after it would say
    // nothing about the failed load.
    QCOMPARE(menuWords(&field).first(), QStringLiteral("Undo"));

    // The list is shared by all rows, so what an earlier one caught must go first.
    MessageCatcher::caught().clear();
    bool installed = true;
    {
        // Alive for the load alone: messages from building the menu afterwards are not counted
        // against it.
        MessageCatcher catcher;
        installed = installQtTranslationFrom(*qApp, dir.path());
    }
    // The words are read before the catalogue returns and judged after. A failing check leaves the
    // function at once, so one placed between the load and the reinstalling could leave later
    // tests without Spanish.
    const QStringList words = menuWords(&field);
    for (QTranslator* t : before) QCoreApplication::installTranslator(t);

    QVERIFY(!installed);
    QCOMPARE(MessageCatcher::caught(), QStringList());
    // The same pointers in the same order: a translator that failed to load but stayed a child of
    // the application would show as one too many.
    QCOMPARE(installedCatalogues(), before);  // nothing left behind
    QCOMPARE(words, kEnglishMenu);
}

QUEMBAR_WINDOW_TEST_MAIN(TranslationTest)
#include "translation_test.moc"
