// Numbers and dates as the user's locale writes them, and the totals line that writes them with
// the series' names in the user's language.
#include "platform/locale_numbers.h"

#include <QLocale>
#include <QTest>
#include <cstdint>
#include <limits>
#include <map>

#include "gui/day_totals_line.h"
#include "platform/languages.h"

Q_DECLARE_METATYPE(HourTable)

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kSwiss(QLocale::German, QLocale::Switzerland);

// The day: the hours named, the others `others` ({people, cars}, as HourEntry holds them).
HourTable dayOf(const std::map<int, HourEntry>& hours, HourEntry others) {
    HourTable table;
    for (int hour = 1; hour <= kHours; ++hour) {
        const auto named = hours.find(hour);
        table[hour] = named != hours.end() ? named->second : others;
    }
    return table;
}

}  // namespace

class LocaleNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void countsAreGroupedAsTheLocaleGroupsThem_data();
    void countsAreGroupedAsTheLocaleGroupsThem();
    void sharesHaveOneDecimalAndThePerCentSign_data();
    void sharesHaveOneDecimalAndThePerCentSign();
    void theCountDateHasItsWeekdayInTheLocalesLanguage_data();
    void theCountDateHasItsWeekdayInTheLocalesLanguage();
    void theTotalsLineNamesTotalsAndPeaks_data();
    void theTotalsLineNamesTotalsAndPeaks();
    void cleanup() {
        QLocale::setDefault(QLocale::system());
        useLanguage(QString());
    }
};

void LocaleNumbersTest::countsAreGroupedAsTheLocaleGroupsThem_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << kEnglish << qint64(2962944) << "2,962,944";
    QTest::newRow("English, negative") << kEnglish << qint64(-1523) << "-1,523";
    QTest::newRow("English, below a thousand") << kEnglish << qint64(999) << "999";
    QTest::newRow("German") << kGerman << qint64(2942) << "2.942";
    QTest::newRow("German, 64 bits") << kGerman << qint64(std::numeric_limits<qint64>::min())
                                     << "-9.223.372.036.854.775.808";
    QTest::newRow("French, a narrow no-break space") << kFrench << qint64(1246) << "1\u202f246";
    QTest::newRow("Swiss German, an apostrophe") << kSwiss << qint64(1246) << "1\u2019246";
    // The tests' own locale: the C locale writes groups as English does.
    QTest::newRow("the system's C") << QLocale::system() << qint64(1246) << "1,246";
}

void LocaleNumbersTest::countsAreGroupedAsTheLocaleGroupsThem() {
    QFETCH(QLocale, locale);
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(countText(count), text);
}

void LocaleNumbersTest::sharesHaveOneDecimalAndThePerCentSign_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("tenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << kEnglish << "" << qint64(125) << "12.5%";
    QTest::newRow("English, a whole day") << kEnglish << "" << qint64(1000) << "100.0%";
    QTest::newRow("English, below one") << kEnglish << "" << qint64(-5) << "-0.5%";
    QTest::newRow("English, large") << kEnglish << "" << qint64(12345) << "1,234.5%";
    QTest::newRow("German, with its space") << kGerman << "de" << qint64(42) << "4,2\u00a0%";
    QTest::newRow("German, negative") << kGerman << "de" << qint64(-200) << "-20,0\u00a0%";
}

void LocaleNumbersTest::sharesHaveOneDecimalAndThePerCentSign() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(qint64, tenths);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QVERIFY(useLanguage(language));
    QCOMPARE(percentText(tenths), text);
}

void LocaleNumbersTest::theCountDateHasItsWeekdayInTheLocalesLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << kEnglish << QDate(2027, 1, 4) << "2027-01-04, Monday";
    QTest::newRow("German") << kGerman << QDate(2026, 5, 4) << "2026-05-04, Montag";
    QTest::newRow("German, a Sunday") << kGerman << QDate(2026, 5, 10) << "2026-05-10, Sonntag";
    QTest::newRow("French") << kFrench << QDate(2026, 5, 4) << "2026-05-04, lundi";
}

void LocaleNumbersTest::theCountDateHasItsWeekdayInTheLocalesLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(countDateText(date), text);
}

void LocaleNumbersTest::theTotalsLineNamesTotalsAndPeaks_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<HourTable>("day");
    QTest::addColumn<QString>("line");
    // 22 hours of 114 cars and 48 people, hour 1 with 104 and 50, hour 18 the peak.
    const HourTable busy = dayOf({{1, {50, 104}}, {18, {140, 330}}}, {48, 114});
    QTest::newRow("a busy day")
        << QLocale::system() << "" << busy
        << "Cars 2,942   People 1,246   Peak: cars hour 18 (330), people hour 18 (140)";
    QTest::newRow("a busy day in German")
        << kGerman << "de" << busy
        << "Pkw 2.942   Fußgänger 1.246   Spitze: Pkw Stunde 18 (330), Fußgänger Stunde 18 (140)";
    QTest::newRow("an empty day") << QLocale::system() << "" << dayOf({}, {})
                                  << "Cars 0   People 0   Peak: cars hour 1 (0), people hour 1 (0)";
    QTest::newRow("the first of equal peaks")
        << QLocale::system() << "" << dayOf({{5, {9, 7}}, {9, {9, 7}}, {20, {1, 8}}}, {})
        << "Cars 22   People 19   Peak: cars hour 20 (8), people hour 5 (9)";
    QTest::newRow("negative counts")
        << QLocale::system() << "" << dayOf({{3, {-2000, -1500}}}, {-1, -1})
        << "Cars -1,523   People -2,023   Peak: cars hour 1 (-1), people hour 1 (-1)";
    QTest::newRow("the largest counts, in 64 bits")
        << QLocale::system() << "" << dayOf({}, {kMax, kMax})
        << "Cars 51,539,607,528   People 51,539,607,528   "
           "Peak: cars hour 1 (2,147,483,647), people hour 1 (2,147,483,647)";
    QTest::newRow("the largest counts in French, with German words")
        << kFrench << "de" << dayOf({}, {kMax, kMax})
        << "Pkw 51\u202f539\u202f607\u202f528   Fußgänger 51\u202f539\u202f607\u202f528   "
           "Spitze: Pkw Stunde 1 (2\u202f147\u202f483\u202f647), Fußgänger Stunde 1 "
           "(2\u202f147\u202f483\u202f647)";
}

void LocaleNumbersTest::theTotalsLineNamesTotalsAndPeaks() {
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(HourTable, day);
    QFETCH(QString, line);
    QLocale::setDefault(locale);
    QVERIFY(useLanguage(language));
    QCOMPARE(dayTotalsLine(day), line);
}

QTEST_GUILESS_MAIN(LocaleNumbersTest)
#include "locale_numbers_test.moc"
