// The printed sheet and its chart: the numbers, clock times, peaks and details it shows, how its
// table is drawn, texts that never overlap or leave the page, a clear word on a page too small,
// the two series told apart in any colours and on a grey print, and a one-page PDF.
#include "gui/count_sheet.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "gui/day_chart.h"
#include "gui/laid_out_texts.h"
#include "pdf_tools.h"
#include "text_recorder.h"

namespace {

using Counts = std::function<int(int hour)>;

CountSheet sheetOf(const Counts& cars, const Counts& people) {
    CountSheet sheet;
    for (int h = 1; h <= kHours; ++h) {
        sheet.table[h].cars = cars(h);
        sheet.table[h].people = people(h);
    }
    sheet.cars = Qt::black;
    sheet.people = Qt::black;
    sheet.fileName = "Main Street.Sim";
    sheet.printedAt = QDateTime(QDate(2026, 5, 4), QTime(17, 30));
    sheet.site = "Main Street at the school";
    sheet.countDate = QDate(2026, 5, 4);
    sheet.direction = "Northbound";
    return sheet;
}

// "07:00-08:00" for hour 8, written out here on its own.
QString interval(int hour) {
    return QString("%1:00-%2:00").arg(hour - 1, 2, 10, QChar('0')).arg(hour, 2, 10, QChar('0'));
}

QSize pagePixels(QPageSize::PageSizeId id, QPageLayout::Orientation orientation, int dpi) {
    const QSize size = QPageSize(id).sizePixels(dpi);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

TextRecorder a4Page() {
    return TextRecorder(pagePixels(QPageSize::A4, QPageLayout::Portrait, 300), 300);
}

// The grey a pixel prints as (PDF's own conversion of RGB to grey).
int greyOf(QRgb pixel) {
    return qRound(0.3 * qRed(pixel) + 0.59 * qGreen(pixel) + 0.11 * qBlue(pixel));
}

// Where two images differ.
QRect difference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How the chart fills one bar: the share of the bar's box that differs clearly from the chart
// without that bar.
double barCover(const QImage& with, const QImage& without) {
    QRect box;
    const auto differs = [&](int x, int y) {
        const QColor a = with.pixelColor(x, y);
        const QColor b = without.pixelColor(x, y);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) >
               96;
    };
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (differs(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty()) return 0;
    int covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) covered += differs(x, y) ? 1 : 0;
    }
    return static_cast<double>(covered) / (box.width() * box.height());
}

constexpr QSize kChartSize(960, 480);

QImage chart(const HourTable& table, const QColor& cars, const QColor& people, int markedHour = 0,
             ChartFor medium = ChartFor::Screen) {
    QImage image(kChartSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDayChart(painter, QRectF(image.rect()), table, cars, people, markedHour, medium);
    return image;
}

// The paper chart printed into a PDF page of the image's size, as the sheet prints it, and read
// back at three times the image's 96 dpi, as a printer shows the hatching's lines apart.
QImage printedChart(const HourTable& table, const QColor& cars, const QColor& people) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(kChartSize) * 72 / 96, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        paintDayChart(painter, QRectF(0, 0, writer.width(), writer.height()), table, cars, people,
                      0, ChartFor::Paper);
    }
    return pdfPageImage(pdf, 3 * 96).convertToFormat(QImage::Format_RGB32);
}

// The chart's texts, laid out exactly as on the image of the same size (an image has 96 dpi).
std::unique_ptr<TextRecorder> chartTexts(const HourTable& table, QSize size = kChartSize) {
    auto chart = std::make_unique<TextRecorder>(size, 96);
    QPainter painter(chart.get());
    paintDayChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), table, Qt::black, Qt::black);
    return chart;
}

// A bar's look on a grey print: the mean grey of its box, and the share of the box left as
// light as the paper.
struct GreyBar {
    double mean = 0;
    double paper = 0;
    int darkest = 255;
    QRect box;
};

GreyBar greyBarOf(const QImage& with, const QImage& without) {
    GreyBar bar;
    bar.box = difference(with, without);
    if (bar.box.isEmpty()) return bar;
    int sum = 0;
    int light = 0;
    for (int y = bar.box.top(); y <= bar.box.bottom(); ++y) {
        for (int x = bar.box.left(); x <= bar.box.right(); ++x) {
            const int grey = greyOf(with.pixel(x, y));
            sum += grey;
            light += grey > 240 ? 1 : 0;
            bar.darkest = std::min(bar.darkest, grey);
        }
    }
    const double area = bar.box.width() * bar.box.height();
    bar.mean = sum / area;
    bar.paper = light / area;
    return bar;
}

// The hatching's lines along the middle row of a bar (its outline left out): how far apart they
// start on average, in inches; 0 when fewer than three show.
double hatchSpacingInches(const QImage& with, const QImage& without, double dpi) {
    const QRect bar = difference(with, without);
    if (bar.isEmpty()) return 0;
    const int y = bar.center().y();
    const int margin = bar.width() / 8;
    std::vector<int> starts;
    bool dark = false;
    for (int x = bar.left() + margin; x <= bar.right() - margin; ++x) {
        const bool now = greyOf(with.pixel(x, y)) < 128;
        if (now && !dark) starts.push_back(x);
        dark = now;
    }
    if (starts.size() < 3) return 0;
    return (starts.back() - starts.front()) / double(starts.size() - 1) / dpi;
}

}  // namespace

class CountSheetTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDaysNumbers_data();
    void showsTheDaysNumbers();
    void showsTheDetailsNotesAndPrintDate();
    void anEmptySiteAndDirectionKeepTheirLabels();
    void theTableHasRulesBoldHeadingAndTotalsAndRightAlignedNumbers();
    void textsStayWholeApartAndOnThePage_data();
    void textsStayWholeApartAndOnThePage();
    void aPageTooSmallSaysSoInsteadOfABlankSheet_data();
    void aPageTooSmallSaysSoInsteadOfABlankSheet();
    void theChartNamesItsAxes();
    void everyHourIsLabelledOnARoomyChart();
    void peopleStandApartFromCars_data();
    void peopleStandApartFromCars();
    void aGreyPrintTellsTheSeriesApartAndFromThePaper_data();
    void aGreyPrintTellsTheSeriesApartAndFromThePaper();
    void theHatchingKeepsItsSpacingOnEveryMedium_data();
    void theHatchingKeepsItsSpacingOnEveryMedium();
    void aSheetAfterOthersIsPaintedAsOnItsOwn();
    void negativeBarsHangBelowTheZeroLine();
    void markedHourShadesItsOwnPlaceOnly();
    void pdfIsOnePageWithEveryCountTimeAndTitle();
};

void CountSheetTest::showsTheDaysNumbers_data() {
    QTest::addColumn<Counts>("cars");
    QTest::addColumn<Counts>("people");
    QTest::addColumn<QStringList>("hourLine");  // the table's line of one hour
    QTest::addColumn<QStringList>("totalLine");
    QTest::addColumn<QStringList>("carPeaks");  // morning, afternoon, whole day
    QTest::addColumn<QStringList>("peoplePeaks");
    const Counts zero = [](int) { return 0; };
    // A day of zeros has no shares: those cells stay empty.
    QTest::newRow("all zeros") << zero << zero << QStringList{"7", "06:00-07:00", "0", "0"}
                               << QStringList{"Total", "0", "0"}
                               << QStringList{"Cars", "00:00-01:00", "0", "12:00-13:00",
                                              "0",    "00:00-01:00", "0"}
                               << QStringList{"People", "00:00-01:00", "0", "12:00-13:00",
                                              "0",      "00:00-01:00", "0"};
    // A morning peak smaller than the afternoon's has its own place.
    QTest::newRow("morning and afternoon")
        << Counts([](int h) { return h == 9    ? 80
                                     : h == 17 ? 120
                                               : 0; }) << Counts([](int h) {
               return h == 8 ? 30 : h == 9 ? 10 : 0;
           })
        << QStringList{"9", "08:00-09:00", "80", "40.0%", "10", "25.0%"}
        << QStringList{"Total", "200", "100.0%", "40", "100.0%"}
        << QStringList{"Cars", "08:00-09:00", "80", "16:00-17:00", "120", "16:00-17:00", "120"}
        << QStringList{"People", "07:00-08:00", "30", "12:00-13:00", "0", "07:00-08:00", "30"};
    QTest::newRow("ties and negatives")
        << Counts([](int h) { return h == 5 || h == 17 ? 30
                                     : h == 2          ? -10
                                                       : 0; })
        << Counts([](int h) { return h == 24 ? -1 : -2; })
        << QStringList{"2", "01:00-02:00", "-10", "-20.0%", "-2", "4.3%"}
        << QStringList{"Total", "50", "100.0%", "-47", "100.0%"}
        << QStringList{"Cars", "04:00-05:00", "30", "16:00-17:00", "30", "04:00-05:00", "30"}
        << QStringList{"People", "00:00-01:00", "-2", "23:00-24:00", "-1", "23:00-24:00", "-1"};
    QTest::newRow("2^31 - 1 everywhere")
        << Counts([](int) { return INT_MAX; }) << Counts([](int) { return INT_MAX; })
        << QStringList{"24", "23:00-24:00", "2,147,483,647", "4.2%", "2,147,483,647", "4.2%"}
        << QStringList{"Total", "51,539,607,528", "100.0%", "51,539,607,528", "100.0%"}
        << QStringList{"Cars",          "00:00-01:00", "2,147,483,647", "12:00-13:00",
                       "2,147,483,647", "00:00-01:00", "2,147,483,647"}
        << QStringList{"People",        "00:00-01:00", "2,147,483,647", "12:00-13:00",
                       "2,147,483,647", "00:00-01:00", "2,147,483,647"};
}

void CountSheetTest::showsTheDaysNumbers() {
    QFETCH(Counts, cars);
    QFETCH(Counts, people);
    QFETCH(QStringList, hourLine);
    QFETCH(QStringList, totalLine);
    QFETCH(QStringList, carPeaks);
    QFETCH(QStringList, peoplePeaks);
    TextRecorder page = a4Page();
    QVERIFY(paintCountSheet(page, sheetOf(cars, people)));
    QCOMPARE(page.lineStartingWith(hourLine.first()), hourLine);
    QCOMPARE(page.lineStartingWith("Total"), totalLine);
    QCOMPARE(page.lineStartingWith("Peaks"),
             QStringList({"Peaks", "Morning", "Afternoon", "Whole day"}));
    QCOMPARE(page.lineStartingWith("Cars"), carPeaks);
    QCOMPARE(page.lineStartingWith("People"), peoplePeaks);
    // Every hour as its number and its stretch of the clock, then its counts.
    for (int h = 1; h <= kHours; ++h) {
        const QStringList line = page.lineStartingWith(QString::number(h));
        QVERIFY2(line.size() >= 4, qPrintable(QString::number(h)));
        QCOMPARE(line[1], interval(h));
        QCOMPARE(line[2], QLocale(QLocale::English).toString(cars(h)));
        QCOMPARE(line[line.size() == 6 ? 4 : 3], QLocale(QLocale::English).toString(people(h)));
    }
}

void CountSheetTest::showsTheDetailsNotesAndPrintDate() {
    CountSheet sheet = sheetOf([](int h) { return h; }, [](int h) { return 2 * h; });
    sheet.notes = "Rain from 14:00.\nOne lane closed for roadworks.";
    const QSize size = pagePixels(QPageSize::A4, QPageLayout::Portrait, 300);
    TextRecorder page(size, 300);
    QVERIFY(paintCountSheet(page, sheet));
    const QStringList head = {"Hourly counts", "Site: Main Street at the school",
                              "Count date: 2026-05-04, Monday", "Direction: Northbound",
                              "File: Main Street.Sim"};
    double y = -1;
    for (const QString& line : head) {
        const auto found = page.lineOf(line);
        QVERIFY2(found.size() == 1, qPrintable(line));
        QVERIFY2(found[0].box.top() > y, qPrintable(line + " is out of order"));
        y = found[0].box.top();
    }
    // The notes come under the table, in their own words.
    QString notes;
    double notesTop = 1e9;
    for (const auto& text : page.texts()) {
        if (text.text.contains("Rain") || text.text.contains("roadworks")) {
            notes += text.text + ' ';
            notesTop = std::min(notesTop, text.box.top());
        }
    }
    QVERIFY2(notes.contains("Notes: Rain from 14:00.") && notes.contains("roadworks"),
             qPrintable(notes));
    QVERIFY(notesTop > page.lineOf("Total").at(0).box.bottom());
    // The print date at the foot of the page, under everything else.
    const auto printed = page.lineOf("Printed 2026-05-04 17:30");
    QCOMPARE(printed.size(), std::size_t{1});
    for (const auto& text : page.texts()) {
        if (text.text != printed[0].text) QVERIFY(text.box.bottom() <= printed[0].box.top() + 1);
    }
    QVERIFY(printed[0].box.bottom() > size.height() * 0.95);
}

void CountSheetTest::anEmptySiteAndDirectionKeepTheirLabels() {
    CountSheet sheet = sheetOf([](int) { return 1; }, [](int) { return 1; });
    sheet.site.clear();
    sheet.direction = "  ";
    sheet.fileName.clear();
    TextRecorder page = a4Page();
    QVERIFY(paintCountSheet(page, sheet));
    QCOMPARE(page.lineStartingWith("Site:"), QStringList{"Site:"});
    QCOMPARE(page.lineStartingWith("Direction:"), QStringList{"Direction:"});
    for (const auto& text : page.texts()) QVERIFY(!text.text.startsWith("File:"));
    for (const auto& text : page.texts()) QVERIFY(!text.text.startsWith("Notes"));
}

// Counts of different widths in each column, so that only a right alignment lines them up.
void CountSheetTest::theTableHasRulesBoldHeadingAndTotalsAndRightAlignedNumbers() {
    const auto widths = [](int h) { return h % 2 == 0 ? h * 1000 : h; };
    TextRecorder page = a4Page();
    QVERIFY(paintCountSheet(page, sheetOf(widths, [&](int h) { return widths(h + 1); })));
    const auto heading = page.lineOf("Hour");
    const auto total = page.lineOf("Total");
    QCOMPARE(heading.size(), std::size_t{6});
    for (const auto& text : heading) QVERIFY2(text.font.bold(), qPrintable(text.text));
    for (const auto& text : total) QVERIFY2(text.font.bold(), qPrintable(text.text));
    std::vector<std::vector<TextRecorder::Text>> hours;
    for (int h = 1; h <= kHours; ++h) hours.push_back(page.lineOf(QString::number(h)));
    for (const auto& line : hours) {
        QCOMPARE(line.size(), std::size_t{6});
        for (const auto& text : line) QVERIFY2(!text.font.bold(), qPrintable(text.text));
    }
    // Cars, shares and people end where their headings end; the totals too.
    for (int column : {2, 3, 4, 5}) {
        const double right = heading[column].box.right();
        for (const auto& line : hours) {
            QVERIFY2(std::abs(line[column].box.right() - right) < 0.5,
                     qPrintable(line[column].text));
        }
    }
    QVERIFY(std::abs(total[1].box.right() - heading[2].box.right()) < 0.5);
    QVERIFY(std::abs(total[3].box.right() - heading[4].box.right()) < 0.5);
    // One rule between the heading and hour 1, one between hour 24 and the totals, each as wide
    // as the table.
    const auto ruleBetween = [&](const TextRecorder::Text& above, const TextRecorder::Text& below) {
        return std::count_if(page.lines().begin(), page.lines().end(), [&](const QLineF& line) {
            return line.y1() == line.y2() && line.y1() > above.box.center().y() &&
                   line.y1() < below.box.center().y() && std::min(line.x1(), line.x2()) < 1 &&
                   std::max(line.x1(), line.x2()) >= heading.back().box.right() - 0.5;
        });
    };
    QCOMPARE(ruleBetween(heading[0], hours[0][0]), 1);
    QCOMPARE(ruleBetween(hours[kHours - 1][0], total[0]), 1);
    QCOMPARE(ruleBetween(hours[0][0], hours[kHours - 1][0]), 0);
}

void CountSheetTest::textsStayWholeApartAndOnThePage_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::newRow("A4 portrait") << QPageSize::A4 << QPageLayout::Portrait;
    QTest::newRow("A4 landscape") << QPageSize::A4 << QPageLayout::Landscape;
    QTest::newRow("Letter portrait") << QPageSize::Letter << QPageLayout::Portrait;
    QTest::newRow("Letter landscape") << QPageSize::Letter << QPageLayout::Landscape;
    QTest::newRow("A5 landscape, smaller font") << QPageSize::A5 << QPageLayout::Landscape;
    QTest::newRow("A5 portrait, smaller font") << QPageSize::A5 << QPageLayout::Portrait;
}

// The widest counts there are (eleven characters with the sign), long details and notes.
void CountSheetTest::textsStayWholeApartAndOnThePage() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    CountSheet sheet = sheetOf([](int) { return INT_MIN; }, [](int) { return INT_MAX; });
    sheet.fileName = QString(120, 'n') + ".Sim";
    sheet.site = QString(30, 's') + " " + QString(100, 'S');
    sheet.notes = "Counted by two people, one per side of the road; the second took over at noon.";
    const QSize size = pagePixels(paper, orientation, 300);
    TextRecorder page(size, 300);
    QVERIFY(paintCountSheet(page, sheet));
    const auto& texts = page.texts();
    QVERIFY(texts.size() > 200);
    const QRectF onPage = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QVERIFY2(onPage.contains(texts[i].box), qPrintable(texts[i].text));
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].box.intersected(texts[j].box);
            QVERIFY2(both.width() < 0.5 || both.height() < 0.5,
                     qPrintable(texts[i].text + " over " + texts[j].text));
        }
    }
    QCOMPARE(page.lineStartingWith("24"),
             QStringList({"24", "23:00-24:00", "-2,147,483,648", "4.2%", "2,147,483,647", "4.2%"}));
    QCOMPARE(page.lineStartingWith("Total"),
             QStringList({"Total", "-51,539,607,552", "100.0%", "51,539,607,528", "100.0%"}));
}

// The page within the margins, in millimetres; on all but the smallest the whole message shows.
void CountSheetTest::aPageTooSmallSaysSoInsteadOfABlankSheet_data() {
    QTest::addColumn<QSize>("millimetres");
    QTest::addColumn<bool>("messageShows");
    QTest::newRow("A4 with margins of 95 mm") << QSize(20, 107) << true;
    QTest::newRow("A4 landscape with 80 mm at the top and bottom") << QSize(273, 50) << true;
    QTest::newRow("a stamp") << QSize(40, 30) << true;
    QTest::newRow("margins as large as the page") << QSize(1, 1) << false;
}

void CountSheetTest::aPageTooSmallSaysSoInsteadOfABlankSheet() {
    QFETCH(QSize, millimetres);
    QFETCH(bool, messageShows);
    const CountSheet sheet = sheetOf([](int h) { return h; }, [](int h) { return h; });
    TextRecorder page(millimetres * 300 * 10 / 254, 300);
    QVERIFY(!countSheetFits(page, sheet));
    QVERIFY(!paintCountSheet(page, sheet));
    QStringList words;
    for (const auto& text : page.texts()) words << text.text.simplified();
    const QString said = words.join(' ');
    QVERIFY2(!said.contains("Hourly counts"), qPrintable(said));
    if (!messageShows) return;
    QCOMPARE(said, countSheetNoRoomText());
    // A4 within margins of 12 mm holds the sheet.
    TextRecorder a4(QSize(2480 - 2 * 142, 3508 - 2 * 142), 300);
    QVERIFY(countSheetFits(a4, sheet));
}

// "Count" runs upwards beside the value axis, "Hour" is under the hour labels, apart from the
// table's heading of the same name.
void CountSheetTest::theChartNamesItsAxes() {
    TextRecorder page = a4Page();
    QVERIFY(paintCountSheet(page, sheetOf([](int h) { return h; }, [](int h) { return h; })));
    const auto counts = page.textsReading("Count");
    QCOMPARE(counts.size(), std::size_t{1});
    QVERIFY2(counts[0].box.height() > counts[0].box.width() * 2, "the title does not run upwards");
    const auto hours = page.textsReading("Hour");
    QCOMPARE(hours.size(), std::size_t{2});  // the table's heading, then the chart's title
    double lowestHourLabel = 0;
    for (const auto& text : page.texts()) {
        if (text.text == "24" && text.box.left() > 1) lowestHourLabel = text.box.bottom();
    }
    QVERIFY(lowestHourLabel > 0);
    QVERIFY(hours[1].box.top() >= lowestHourLabel - 0.5);
    QVERIFY(counts[0].box.right() < hours[1].box.left());
    // The simulation window's chart leaves them out.
    const auto chart = chartTexts(HourTable{});
    QVERIFY(chart->textsReading("Count").empty() && chart->textsReading("Hour").empty());
}

void CountSheetTest::everyHourIsLabelledOnARoomyChart() {
    const auto chart = chartTexts(HourTable{}, QSize(2400, 600));
    const double plotBottom = 600 * 0.75;
    for (int h = 1; h <= kHours; ++h) {
        const auto labels = chart->textsReading(QString::number(h));
        QVERIFY2(std::any_of(labels.begin(), labels.end(),
                             [&](const auto& label) { return label.box.top() > plotBottom; }),
                 qPrintable(QString::number(h)));
    }
}

void CountSheetTest::peopleStandApartFromCars_data() {
    QTest::addColumn<QColor>("cars");
    QTest::addColumn<QColor>("people");
    QTest::addColumn<bool>("carsSolid");
    QTest::addColumn<bool>("peopleSolid");
    QTest::newRow("both black, the defaults")
        << QColor(Qt::black) << QColor(Qt::black) << true << false;
    QTest::newRow("nearly the same") << QColor(200, 0, 0) << QColor(215, 10, 5) << true << false;
    // On the screen the colours tell them apart (a grey print hatches people, below).
    QTest::newRow("red and blue") << QColor(Qt::red) << QColor(Qt::blue) << true << true;
    QTest::newRow("people white like the paper")
        << QColor(Qt::blue) << QColor(Qt::white) << true << false;
    QTest::newRow("cars white like the paper")
        << QColor(Qt::white) << QColor(Qt::blue) << false << true;
}

// A bar at hour 12 for one series only, against the same chart without it, on the screen: a
// solid bar covers nearly all its box, a hatched or outlined one clearly less, and every bar
// shows.
void CountSheetTest::peopleStandApartFromCars() {
    QFETCH(QColor, cars);
    QFETCH(QColor, people);
    QFETCH(bool, carsSolid);
    QFETCH(bool, peopleSolid);
    HourTable base;
    base[1] = {100, 100};  // the same axis in all three charts
    HourTable withCar = base;
    withCar[12].cars = 100;
    HourTable withPerson = base;
    withPerson[12].people = 100;
    const QImage without = chart(base, cars, people);
    const double carCover = barCover(chart(withCar, cars, people), without);
    const double personCover = barCover(chart(withPerson, cars, people), without);
    QVERIFY2(carCover > 0.05 && personCover > 0.05, "a bar does not show");
    QVERIFY2((carCover > 0.9) == carsSolid, qPrintable(QString::number(carCover)));
    QVERIFY2((personCover > 0.9) == peopleSolid, qPrintable(QString::number(personCover)));
    if (!peopleSolid) QVERIFY2(personCover < 0.75, qPrintable(QString::number(personCover)));
}

void CountSheetTest::aGreyPrintTellsTheSeriesApartAndFromThePaper_data() {
    QTest::addColumn<QColor>("cars");
    QTest::addColumn<QColor>("people");
    QTest::addColumn<bool>("pdf");  // painted into a PDF and read back, or into an image
    const auto both = [](const char* name, const QColor& cars, const QColor& people) {
        QTest::newRow(name) << cars << people << false;
        QTest::newRow(qPrintable(QString(name) + ", in a PDF")) << cars << people << true;
    };
    // Red and blue are far apart in colour, but 76 and 28 in grey.
    both("red and blue", Qt::red, Qt::blue);
    both("equal colours", QColor(0, 128, 0), QColor(0, 128, 0));
    both("the defaults, both black", Qt::black, Qt::black);
    both("yellow cars on white paper", Qt::yellow, Qt::black);
    both("yellow people on white paper", Qt::darkBlue, Qt::yellow);
    both("both light", QColor(255, 255, 160), QColor(230, 255, 255));
}

// On a grey print the two bars differ clearly, in their mean grey (by a quarter of the way from
// black to white) or in how much of them stays paper-white (hatching), and each has ink that
// stands out from the paper.
void CountSheetTest::aGreyPrintTellsTheSeriesApartAndFromThePaper() {
    QFETCH(QColor, cars);
    QFETCH(QColor, people);
    QFETCH(bool, pdf);
    HourTable base;
    base[1] = {100, 100};
    HourTable withCar = base;
    withCar[12].cars = 100;
    HourTable withPerson = base;
    withPerson[12].people = 100;
    const auto paper = [&](const HourTable& table) {
        return pdf ? printedChart(table, cars, people)
                   : chart(table, cars, people, 0, ChartFor::Paper);
    };
    const QImage without = paper(base);
    QVERIFY(!without.isNull());
    const GreyBar car = greyBarOf(paper(withCar), without);
    const GreyBar person = greyBarOf(paper(withPerson), without);
    const QString seen = QString("cars: mean %1, paper %2, darkest %3; people: %4, %5, %6")
                             .arg(car.mean)
                             .arg(car.paper)
                             .arg(car.darkest)
                             .arg(person.mean)
                             .arg(person.paper)
                             .arg(person.darkest);
    QVERIFY2(std::abs(car.mean - person.mean) >= 64 || std::abs(car.paper - person.paper) >= 0.25,
             qPrintable(seen));
    QVERIFY2(car.darkest <= 160 && person.darkest <= 160, qPrintable(seen));
}

// Printed people are hatched with lines three outlines apart (an outline is a 14th of the chart's
// line), so the hatching shows the same at any resolution: on the screen, on a fine image and in
// a PDF read back as a printer prints it.
void CountSheetTest::theHatchingKeepsItsSpacingOnEveryMedium_data() {
    QTest::addColumn<QString>("medium");
    QTest::addColumn<int>("dpi");
    QTest::newRow("an image of 96 dpi") << "image" << 96;
    QTest::newRow("an image of 300 dpi") << "image" << 300;
    QTest::newRow("a PDF read back at 288 dpi") << "pdf" << 288;
}

void CountSheetTest::theHatchingKeepsItsSpacingOnEveryMedium() {
    QFETCH(QString, medium);
    QFETCH(int, dpi);
    HourTable without;
    without[1] = {100, 100};
    HourTable with = without;
    with[12].people = 100;
    // The chart on a page of kChartSize at 96 dpi, whatever the resolution it is painted at.
    const QSizeF inches = QSizeF(kChartSize) / 96.0;
    double line = 0;  // the chart's line in inches
    const auto paint = [&](const HourTable& table) {
        if (medium == "pdf") {
            QTemporaryDir dir;
            const QString pdf = dir.filePath("chart.pdf");
            {
                QPdfWriter writer(pdf);
                writer.setPageSize(QPageSize(inches * 72, QPageSize::Point));
                writer.setPageMargins(QMarginsF());
                QPainter painter(&writer);
                line = QFontMetricsF(painter.font(), &writer).height() / writer.resolution();
                paintDayChart(painter, QRectF(0, 0, writer.width(), writer.height()), table,
                              Qt::black, Qt::black, 0, ChartFor::Paper);
            }
            return pdfPageImage(pdf, dpi).convertToFormat(QImage::Format_RGB32);
        }
        QImage image((inches * dpi).toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        line = QFontMetricsF(painter.font(), &image).height() / dpi;
        paintDayChart(painter, QRectF(image.rect()), table, Qt::black, Qt::black, 0,
                      ChartFor::Paper);
        return image;
    };
    const QImage before = paint(without);
    const QImage after = paint(with);
    QVERIFY(!before.isNull() && !after.isNull());
    const double spacing = hatchSpacingInches(after, before, dpi);
    const double expected = line * 3 / 14;
    // An image's whole pixels move the lines by up to a sixth at these resolutions.
    QVERIFY2(std::abs(spacing - expected) <= expected / 5,
             qPrintable(QString("%1 in apart, %2 in expected").arg(spacing).arg(expected)));
}

// A document of many sheets lays out the texts they share once: a sheet painted after others
// shows exactly what it shows on its own.
void CountSheetTest::aSheetAfterOthersIsPaintedAsOnItsOwn() {
    const CountSheet first = sheetOf([](int h) { return h * 7; }, [](int h) { return 100 - h; });
    CountSheet second = sheetOf([](int h) { return h * 11; }, [](int h) { return 100 - h; });
    second.fileName = "Station Road.Sim";
    second.notes = "Market day.";
    TextRecorder alone = a4Page();
    QVERIFY(paintCountSheet(alone, second));
    LaidOutTexts laidOut;
    TextRecorder before = a4Page();
    TextRecorder after = a4Page();
    {
        QPainter painter(&before);
        QVERIFY(paintCountSheet(painter, first, laidOut));
    }
    {
        QPainter painter(&after);
        QVERIFY(paintCountSheet(painter, second, laidOut));
    }
    QCOMPARE(after.texts().size(), alone.texts().size());
    for (std::size_t i = 0; i < alone.texts().size(); ++i) {
        QCOMPARE(after.texts()[i].text, alone.texts()[i].text);
        QCOMPARE(after.texts()[i].box, alone.texts()[i].box);
        QCOMPARE(after.texts()[i].font, alone.texts()[i].font);
    }
    QCOMPARE(after.lines(), alone.lines());
}

// A negative count's bar hangs from the zero line, where the axis label "0" sits, down to its
// value: -50 halfway to the label "-100".
void CountSheetTest::negativeBarsHangBelowTheZeroLine() {
    HourTable base;
    base[1] = {100, 100};
    base[2] = {-100, 0};  // the axis reaches below zero in both charts
    HourTable withNegative = base;
    withNegative[3].cars = -50;
    const QRect bar =
        difference(chart(withNegative, Qt::black, Qt::blue), chart(base, Qt::black, Qt::blue));
    const auto texts = chartTexts(base);
    const auto zero = texts->textsReading("0");
    const auto lowest = texts->textsReading("-100");
    QVERIFY(zero.size() == 1 && lowest.size() == 1);
    const double zeroY = zero[0].box.center().y();
    const double fiftyBelow = (zeroY + lowest[0].box.center().y()) / 2;
    const QString seen = QString("bar from %1 to %2; 0 at %3, -50 at %4")
                             .arg(bar.top())
                             .arg(bar.bottom())
                             .arg(zeroY)
                             .arg(fiftyBelow);
    QVERIFY2(std::abs(bar.top() - zeroY) <= 2, qPrintable(seen));
    QVERIFY2(std::abs(bar.bottom() - fiftyBelow) <= 2, qPrintable(seen));
}

// The simulation window marks the hour it plays: a band one hour wide round that hour's label,
// the next hour's band one hour further right; 0 and hours beyond 24 mark nothing.
void CountSheetTest::markedHourShadesItsOwnPlaceOnly() {
    HourTable table;
    for (int h = 1; h <= kHours; ++h) table[h] = {10 * h, 5 * h};
    const QImage unmarked = chart(table, Qt::black, Qt::black);
    QCOMPARE(chart(table, Qt::black, Qt::black, 25), unmarked);
    QCOMPARE(chart(table, Qt::black, Qt::black, 0), unmarked);
    const auto texts = chartTexts(table);
    for (int hour : {1, 5, 24}) {
        const QRect band = difference(chart(table, Qt::black, Qt::black, hour), unmarked);
        QVERIFY(!band.isEmpty());
        QVERIFY2(band.width() <= kChartSize.width() / kHours + 2,
                 qPrintable(QString::number(band.width())));
        QVERIFY(band.height() > kChartSize.height() / 2);
        double labelCentre = -1;
        for (const auto& label : texts->textsReading(QString::number(hour))) {
            if (label.box.top() > band.bottom()) labelCentre = label.box.center().x();
        }
        QVERIFY2(std::abs(QRectF(band).center().x() - labelCentre) <= 1.5,
                 qPrintable(QString("hour %1: band at %2, label at %3")
                                .arg(hour)
                                .arg(QRectF(band).center().x())
                                .arg(labelCentre)));
    }
}

void CountSheetTest::pdfIsOnePageWithEveryCountTimeAndTitle() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const CountSheet sheet =
        sheetOf([](int h) { return 100000 + 37 * h; }, [](int h) { return 200000 + 41 * h; });
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(paintCountSheet(writer, sheet));
    }
    QCOMPARE(pdfInfo(pdf, "Pages"), QString("1"));
    const QStringList words = pdfWords(pdf);
    for (int h = 1; h <= kHours; ++h) {
        QVERIFY2(words.contains(QLocale(QLocale::English).toString(100000 + 37 * h)),
                 qPrintable(QString::number(h)));
        QVERIFY2(words.contains(QLocale(QLocale::English).toString(200000 + 41 * h)),
                 qPrintable(QString::number(h)));
        QVERIFY2(words.contains(interval(h)), qPrintable(interval(h)));
    }
    QVERIFY(words.contains("2,411,100"));
    QVERIFY(words.contains("4,812,300"));
    const QString text = pdfText(pdf);
    for (const char* expected :
         {"Hourly counts", "Site: Main Street at the school", "Count date: 2026-05-04, Monday",
          "Direction: Northbound", "Printed 2026-05-04 17:30", "Count", "Hour", "Whole day"}) {
        QVERIFY2(text.contains(expected), expected);
    }
}

QTEST_MAIN(CountSheetTest)
#include "count_sheet_test.moc"
