// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/texts.h"

namespace {

// Qt's Spanish catalogue, but for the texts the program words itself. The
// description of a list's action that opens it comes from Qt's catalogue
// (QComboBox::tr) whichever interface the list has, Qt's own before 6.8 or
// the program's (accessible_pick_list.cpp), and the catalogue's has English
// words in it.
class QtSpanish : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override {
        if (qstrcmp(context, "QComboBox") == 0 &&
            qstrcmp(sourceText, "Open the combo box selection popup") == 0)
            return texts::kOpenListAction;
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

}  // namespace

bool installQtTranslation(QCoreApplication& app) {
    return installQtTranslationFrom(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtTranslationFrom(QCoreApplication& app, const QString& directory) {
    // The file is named in full and looked for first: given a bare name,
    // QTranslator::load would go on to try shorter ones (qtbase.qm) when it
    // is missing, and the locale does not choose the language here.
    const QString file = QDir(directory).filePath(QStringLiteral("qtbase_es.qm"));
    if (!QFileInfo(file).isFile()) return false;
    auto* catalogue = new QtSpanish(&app);
    if (!catalogue->load(file) || !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    return true;
}
