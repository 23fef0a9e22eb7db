// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// The character type chosen before Qt starts: UTF-8 whatever the locale,
// the other categories as the environment gives them, and the choice made
// in the environment, where Qt reads it again.

#include <langinfo.h>

#include <QtTest>
#include <clocale>
#include <cstdlib>

#include "ui/character_type.h"

namespace {

const QList<QByteArray> kVariables = {"LANG", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES"};

// The environment as a test finds it, and put back after it.
class SavedEnvironment {
public:
    SavedEnvironment() {
        for (const QByteArray& name : kVariables)
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment() {
        for (const auto& [name, set, value] : saved_) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        std::setlocale(LC_ALL, "");
    }

private:
    struct Variable {
        QByteArray name;
        bool set;
        QByteArray value;
    };
    QList<Variable> saved_;
};

QByteArray category(int which) { return std::setlocale(which, nullptr); }

}  // namespace

class CharacterTypeTest : public QObject {
    Q_OBJECT

private slots:
    void chosen_data();
    void chosen();
};

// Each row: the environment ("NAME=value" pairs, the rest unset), and what
// it must read afterwards ("NAME=" for unset) and the numbers' category.
void CharacterTypeTest::chosen_data() {
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArrayList>("after");
    QTest::addColumn<QByteArray>("numeric");
    QTest::newRow("nothing set") << QByteArrayList{} << QByteArrayList{"LC_CTYPE=C.UTF-8", "LANG="}
                                 << QByteArray("C");
    QTest::newRow("LANG=C") << QByteArrayList{"LANG=C"}
                            << QByteArrayList{"LC_CTYPE=C.UTF-8", "LANG=C"} << QByteArray("C");
    // LC_ALL overrides everything: handed on to LANG whole, and the
    // categories it overrode are gone, as they meant nothing.
    QTest::newRow("LC_ALL=POSIX over LC_NUMERIC")
        << QByteArrayList{"LC_ALL=POSIX", "LC_NUMERIC=C.UTF-8", "LANG=C.UTF-8"}
        << QByteArrayList{"LC_ALL=", "LC_NUMERIC=", "LANG=POSIX", "LC_CTYPE=C.UTF-8"}
        << QByteArray("C");
    // The numbers keep their own locale.
    QTest::newRow("LC_NUMERIC of its own")
        << QByteArrayList{"LANG=C", "LC_NUMERIC=C.UTF-8"}
        << QByteArrayList{"LC_CTYPE=C.UTF-8", "LANG=C", "LC_NUMERIC=C.UTF-8"}
        << QByteArray("C.UTF-8");
    // A UTF-8 locale is left alone.
    QTest::newRow("already UTF-8")
        << QByteArrayList{"LANG=C.UTF-8"} << QByteArrayList{"LANG=C.UTF-8", "LC_CTYPE="}
        << QByteArray("C.UTF-8");
    QTest::newRow("LC_ALL UTF-8") << QByteArrayList{"LC_ALL=C.UTF-8", "LANG=C"}
                                  << QByteArrayList{"LC_ALL=C.UTF-8", "LANG=C", "LC_CTYPE="}
                                  << QByteArray("C.UTF-8");
}

void CharacterTypeTest::chosen() {
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArrayList, after);
    QFETCH(QByteArray, numeric);
    SavedEnvironment saved;
    for (const QByteArray& name : kVariables) qunsetenv(name);
    for (const QByteArray& pair : given)
        qputenv(pair.left(pair.indexOf('=')), pair.mid(pair.indexOf('=') + 1));

    const QByteArray chosen = startup::chooseUtf8CharacterType();
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QCOMPARE(category(LC_CTYPE), chosen);
    for (const QByteArray& pair : after) {
        const QByteArray name = pair.left(pair.indexOf('='));
        const QByteArray value = pair.mid(pair.indexOf('=') + 1);
        if (value.isEmpty())
            QVERIFY2(!qEnvironmentVariableIsSet(name), name + " is set: " + qgetenv(name));
        else
            QCOMPARE(qgetenv(name), value);
    }
    // As Qt reads the environment again when it starts.
    std::setlocale(LC_ALL, "");
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QCOMPARE(category(LC_NUMERIC), numeric);
}

QTEST_APPLESS_MAIN(CharacterTypeTest)
#include "character_type_test.moc"
