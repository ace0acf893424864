// The language the windows speak: which catalogue the user's languages choose, and what the
// German catalogues give the program's texts, the core's texts and Qt's own.
#include "platform/languages.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

#include "core/day_series.h"
#include "core/error_report.h"
#include "core/failure_codes.h"
#include "platform/core_texts.h"

// A text as the program makes it.
using Shown = std::function<QString()>;
Q_DECLARE_METATYPE(Shown)

class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void theUsersLanguagesChooseACatalogue_data();
    void theUsersLanguagesChooseACatalogue();
    void everyCatalogueIsBuiltIn();
    void germanTranslatesTheProgramTheCoreAndQt_data();
    void germanTranslatesTheProgramTheCoreAndQt();
    void englishTakesTheCataloguesAwayAgain();
    void cleanup() { useLanguage(QString()); }
};

void LanguagesTest::theUsersLanguagesChooseACatalogue_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("chosen");
    const QStringList german{"de"};
    QTest::newRow("a German desktop") << QStringList{"de-DE", "de-Latn-DE", "de"} << german << "de";
    QTest::newRow("German of Austria") << QStringList{"de-AT"} << german << "de";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << german << "";
    QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de-DE"} << german << "de";
    QTest::newRow("French alone") << QStringList{"fr-FR", "fr"} << german << "";
    QTest::newRow("the C locale") << QStringList{"C"} << german << "";
    QTest::newRow("no languages") << QStringList{} << german << "";
    // QLocale takes a language it does not know for C: that is no English.
    QTest::newRow("an unknown language, then German") << QStringList{"tlh", "de"} << german << "de";
    QTest::newRow("a country's catalogue before its language's")
        << QStringList{"pt-BR"} << QStringList{"pt", "pt_BR"} << "pt_BR";
    QTest::newRow("another country's language") << QStringList{"pt-PT"} << QStringList{"pt_BR", "pt"}
                                                << "pt";
    QTest::newRow("no catalogue of the language alone")
        << QStringList{"pt-PT"} << QStringList{"pt_BR"} << "";
}

void LanguagesTest::theUsersLanguagesChooseACatalogue() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QStringList, available);
    QFETCH(QString, chosen);
    QCOMPARE(chosenLanguage(uiLanguages, available), chosen);
}

void LanguagesTest::everyCatalogueIsBuiltIn() {
    QCOMPARE(translatedLanguages(), QStringList{"de"});
}

// One text of each kind: the windows' own, the core's marked ones with their places filled in,
// and Qt's, from the system's catalogue. Each is made once the catalogues are installed.
void LanguagesTest::germanTranslatesTheProgramTheCoreAndQt_data() {
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QString>("german");
    QTest::newRow("a window's title")
        << Shown([] { return QCoreApplication::translate("CountSheetWindow", "Count Sheet"); })
        << "Zählblatt";
    QTest::newRow("a series' label")
        << Shown([] { return seriesLabel(seriesOf(SeriesId::Cars)); }) << "Pkw";
    QTest::newRow("the grid's corner") << Shown(hoursLabel) << "Stunden";
    QTest::newRow("a file failure")
        << Shown([] { return failureBoxMessage(kFileNotFound); }) << "Datei nicht gefunden.";
    QTest::newRow("a host's error number")
        << Shown([] { return failureBoxMessage(32); }) << "E/A-Fehler 32.";
    QTest::newRow("the error report")
        << Shown([] { return errorReportMessage(errorReportText(kLetterInCell | kDataNotSaved)); })
        << "\nBuchstabe gefunden!\nDaten nicht gespeichert.\nGanze Zahl erwartet!";
    QTest::newRow("a refused cell") << Shown([] { return refusedCellMessage(-575); })
                                    << "Keine ganze Zahl: die Anzahl -575 bleibt";
    QTest::newRow("Qt's own button")
        << Shown([] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); })
        << "Abbrechen";
}

void LanguagesTest::germanTranslatesTheProgramTheCoreAndQt() {
    QFETCH(Shown, shown);
    QFETCH(QString, german);
    QVERIFY(useLanguage("de"));
    QCOMPARE(shown(), german);
}

void LanguagesTest::englishTakesTheCataloguesAwayAgain() {
    QVERIFY(useLanguage("de"));
    QCOMPARE(seriesLabel(seriesOf(SeriesId::People)), QString("Fußgänger"));
    QVERIFY(useLanguage(QString()));
    QCOMPARE(seriesLabel(seriesOf(SeriesId::People)), QString("People"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

QTEST_GUILESS_MAIN(LanguagesTest)
#include "languages_test.moc"
