// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslation(QCoreApplication& app) {
    return installQtTranslationFrom(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtTranslationFrom(QCoreApplication& app, const QString& directory) {
    // The file is named in full and looked for first: given a bare name,
    // QTranslator::load would go on to try shorter ones (qtbase.qm) when it
    // is missing, and the locale does not choose the language here.
    const QString file = QDir(directory).filePath(QStringLiteral("qtbase_es.qm"));
    if (!QFileInfo(file).isFile()) return false;
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(file) || !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    return true;
}
