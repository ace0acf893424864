#include "platform/languages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <utility>

namespace {

// Where the build puts the program's catalogues, and, in the Windows build, Qt's.
const QString kBuiltIn = QStringLiteral(":/i18n");
const QString kProgramCatalogue = QStringLiteral("traffic-counts_");
const QString kQtCatalogue = QStringLiteral("qtbase_");

// A language of uiLanguages() ("de-DE", "zh-Hant-TW") in its parts: "de", "DE".
QStringList partsOf(const QString& uiLanguage) {
    return QString(uiLanguage)
        .replace(QLatin1Char('-'), QLatin1Char('_'))
        .split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

// English in any country, and the C locale, which is no one's language, read the texts as they
// are written. Judged by the name: QLocale takes any language it does not know for C.
bool isEnglish(const QString& uiLanguage) {
    const QStringList parts = partsOf(uiLanguage);
    if (parts.isEmpty()) return false;
    const QString language = parts.front().section(QLatin1Char('.'), 0, 0);
    return language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
           language == QLatin1String("C") || language == QLatin1String("POSIX");
}

// The language as catalogue names write it, then its shorter forms down to the language alone:
// "de_DE", "de".
QStringList catalogueNamesOf(const QString& uiLanguage) {
    QStringList parts = partsOf(uiLanguage);
    QStringList names;
    while (!parts.isEmpty()) {
        names << parts.join(QLatin1Char('_'));
        parts.removeLast();
    }
    return names;
}

// The catalogues installed by the last useLanguage; the application owns them.
QList<QPointer<QTranslator>>& installed() {
    static QList<QPointer<QTranslator>> installed;
    return installed;
}

bool install(const QString& catalogue, const QStringList& folders) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (translator->load(catalogue, folder)) {
            installed() << translator.get();
            QCoreApplication::installTranslator(translator.release());
            return true;
        }
    }
    return false;
}

void removeInstalled() {
    for (const QPointer<QTranslator>& translator : std::exchange(installed(), {})) {
        if (!translator) continue;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace

QStringList translatedLanguages() {
    QStringList languages;
    const QStringList catalogues =
        QDir(kBuiltIn).entryList({kProgramCatalogue + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : catalogues) {
        languages << file.mid(kProgramCatalogue.size()).chopped(3);
    }
    return languages;
}

QString chosenLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& uiLanguage : uiLanguages) {
        if (isEnglish(uiLanguage)) return QString();
        for (const QString& name : catalogueNamesOf(uiLanguage)) {
            for (const QString& catalogue : available) {
                if (catalogue.compare(name, Qt::CaseInsensitive) == 0) return catalogue;
            }
        }
    }
    return QString();
}

bool useLanguage(const QString& language) {
    removeInstalled();
    if (language.isEmpty()) return true;
    // Qt's own catalogue is a nicety: without it Qt's buttons and dialogs stay English.
    install(kQtCatalogue + language,
            {kBuiltIn, QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    return install(kProgramCatalogue + language, {kBuiltIn});
}

QString useSystemLanguage() {
    const QString language = chosenLanguage(QLocale::system().uiLanguages(), translatedLanguages());
    useLanguage(language);
    return language;
}
