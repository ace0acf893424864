// Every count of a day is readable at a glance: drawn whole at the grid's font size, in hour
// columns as wide as the day's widest count, with the grid and the window grown to keep the whole
// day in view where the screen has room for it. The window is driven from outside: the user's
// keys, clipboard, menu and font dialog; the grid is found by its object name and read through
// its accessible table and its pixels. CTest runs this on a screen 1280 pixels wide at 96 dots
// per inch, and at a device pixel ratio of 2 on one of 2560 pixels.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include "drawn_texts.h"
#include "grid_reading.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/readable_tips.h"
#include "user_input.h"

using grid_reading::cellRect;
using grid_reading::cellText;

namespace {

using Day = QList<qint64>;  // the 24 car counts, then the 24 people counts

Day counts(const std::function<qint64(int hour, bool cars)>& count) {
    Day day;
    for (bool cars : {true, false}) {
        for (int hour = 1; hour <= 24; ++hour) day << count(hour, cars);
    }
    return day;
}

// The day as a spreadsheet copies it: tabs between the hours, a line per row.
QString asRange(const Day& day) {
    QString text;
    for (int i = 0; i < day.size(); ++i) {
        text +=
            QString::number(day[i]) + (i % 24 == 23 ? QStringLiteral("\n") : QStringLiteral("\t"));
    }
    return text;
}

// The widest run of blank device pixel columns between two digits of the count, drawn alone in
// the font at that device pixel ratio.
int widestGapInside(const QString& count, const QFont& font, qreal ratio) {
    QImage alone(QFontMetrics(font).boundingRect(count).size() * 3, QImage::Format_RGB32);
    alone.setDevicePixelRatio(ratio);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(), alone.deviceIndependentSize().toSize()), Qt::AlignCenter,
                     count);
    painter.end();
    int widest = 0;
    int gap = -1;  // none before the first ink
    for (int x = 0; x < alone.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < alone.height() && !ink; ++y)
            ink = alone.pixel(x, y) != qRgb(255, 255, 255);
        if (ink) {
            widest = std::max(widest, gap);
            gap = 0;
        } else if (gap >= 0) {
            ++gap;
        }
    }
    return widest;
}

}  // namespace

class ReadableCountsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyCountIsReadableAndTheDayInView_data();
    void everyCountIsReadableAndTheDayInView();
    void columnsHoldStillWhileTheUserTypes();
    void countsInALargerFontStandApart_data();
    void countsInALargerFontStandApart();
    void aTooltipReadsWhereTheStyleGivesItGreyText();

private:
    void paste(const Day& day);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pressKey(grid_, key, modifiers); }
    // The width of the hour columns, as the first one in view shows it.
    int hourWidth() const;
    // Checks every count in view: whole at the font's size with a pixel either side, and all
    // hour columns equally wide and at least as wide as "999".
    void verifyCountsInViewAreWhole();
    // Checks the window: on the screen, holding its grid, never smaller than at start-up, and
    // moved from where it was only as far as the screen's edge made it.
    void verifyWindowHoldsTheGrid(QPoint placeBefore);
    void chooseFont(const QFont& font);

    QAbstractScrollArea* view_ = nullptr;
    QSize startSize_;
    QPoint startPlace_;
};

// What the program's application object does for every tooltip.
void ReadableCountsTest::initTestCase() { keepToolTipsReadable(*qApp); }

void ReadableCountsTest::init() {
    openMainWindow(Start::Active);
    if (QTest::currentTestFailed()) return;
    view_ = grid_reading::findGrid(window_.get());
    QVERIFY(view_);
    startSize_ = window_->frameGeometry().size();
    startPlace_ = window_->frameGeometry().topLeft();
}

void ReadableCountsTest::cleanup() { closeMainWindow(); }

// Pastes the day from the first hour's Cars cell on, as a user pastes a copied range.
void ReadableCountsTest::paste(const Day& day) {
    key(Qt::Key_Home, Qt::ControlModifier);
    QApplication::clipboard()->setText(asRange(day));
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cellText(view_, 24, 2), QString::number(day.back()));
}

int ReadableCountsTest::hourWidth() const {
    for (int hour = 1; hour <= 24; ++hour) {
        const QRect cell = cellRect(view_, hour, 1);
        if (!cell.isEmpty()) return cell.width();
    }
    return 0;
}

void ReadableCountsTest::verifyCountsInViewAreWhole() {
    const QFont font = view_->viewport()->font();
    const int designed = QFontMetrics(font).horizontalAdvance(QStringLiteral("999"));
    const QImage grab = view_->viewport()->grab().toImage();
    int checked = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int hour = 1; hour <= 24; ++hour) {
            if (!grid_reading::whollyInView(view_, hour, row)) continue;
            const QRect cell = cellRect(view_, hour, row);
            const QString text = cellText(view_, hour, row);
            const QString where =
                QStringLiteral("\"%1\" in hour %2, row %3").arg(text).arg(hour).arg(row);
            QVERIFY2(cell.width() == hourWidth(),
                     qPrintable(where + ": not as wide as the other hours"));
            QVERIFY2(cell.width() >= designed, qPrintable(where + ": narrower than \"999\""));
            QVERIFY2(
                drawn_texts::wholeTextInset(grab, cell, font, text, drawn_texts::textPens(view_)),
                qPrintable(where + ": not drawn whole at the font's size"));
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

void ReadableCountsTest::verifyWindowHoldsTheGrid(QPoint placeBefore) {
    const QRect frame = window_->frameGeometry();
    const QRect available = window_->screen()->availableGeometry();
    QVERIFY(available.contains(frame));
    QVERIFY(frame.width() >= startSize_.width() && frame.height() >= startSize_.height());
    const QRect gridInWindow(view_->mapTo(window_.get(), QPoint()), view_->size());
    QVERIFY(window_->rect().contains(gridInWindow));
    // The left edge stays where it was unless the window would reach past the screen's right.
    QCOMPARE(frame.left(),
             std::max(available.left(),
                      std::min(placeBefore.x(), available.right() + 1 - frame.width())));
    QCOMPARE(frame.top(), placeBefore.y());
}

void ReadableCountsTest::everyCountIsReadableAndTheDayInView_data() {
    QTest::addColumn<Day>("day");
    QTest::addColumn<bool>("wholeDay");  // all 24 hours in view on a screen 1280 pixels wide

    QTest::newRow("all 0") << counts([](int, bool) { return 0; }) << true;
    QTest::newRow("counts to 999") << counts([](int hour, bool cars) {
        return cars ? (hour * 997) % 1000 : -((hour * 37) % 100);
    }) << true;
    QTest::newRow("busy day to 2,400")
        << counts([](int hour, bool cars) { return cars ? 600 + (hour * 1811) % 1801 : 40 * hour; })
        << true;
    QTest::newRow("one count of six digits")
        << counts([](int hour, bool cars) { return cars && hour == 17 ? 888888 : 2400; }) << true;
    QTest::newRow("the smallest count")
        << counts([](int hour, bool cars) { return !cars && hour == 9 ? -2147483648LL : 7; })
        << false;
}

// A pasted day widens the hour columns to its widest count, and the grid and the window with
// them, within the screen; every count is drawn whole at the font's size. Undo brings back the
// zeros, the designed columns and the window's size at start-up.
void ReadableCountsTest::everyCountIsReadableAndTheDayInView() {
    QFETCH(Day, day);
    QFETCH(bool, wholeDay);
    const int designedWidth = hourWidth();
    paste(day);

    verifyCountsInViewAreWhole();
    WAIT_COMPARE(view_->horizontalScrollBar()->isVisible(), !wholeDay);
    if (wholeDay) {
        QVERIFY(view_->viewport()->rect().contains(cellRect(view_, 24, 2)));
    } else {
        key(Qt::Key_End);  // the last hour comes into view, and the counts before it go
        QVERIFY(!cellRect(view_, 24, 1).isEmpty());
        verifyCountsInViewAreWhole();
    }
    verifyWindowHoldsTheGrid(startPlace_);

    const QPoint placeGrown = window_->frameGeometry().topLeft();
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cellText(view_, 24, 2), QString("0"));
    QCOMPARE(hourWidth(), designedWidth);
    WAIT_COMPARE(window_->frameGeometry().size(), startSize_);
    QCOMPARE(window_->frameGeometry().topLeft(), placeGrown);
    verifyCountsInViewAreWhole();
}

// The columns and the window stay as they are while the editor is open, key by key; they follow
// the count once the editor closes, and go back on Clear.
void ReadableCountsTest::columnsHoldStillWhileTheUserTypes() {
    const int designedWidth = hourWidth();
    const QRect frame = window_->frameGeometry();
    for (const QChar digit : QStringLiteral("1234567")) {
        typeText(grid_, digit);
        QCOMPARE(hourWidth(), designedWidth);
        QCOMPARE(window_->frameGeometry(), frame);
    }
    key(Qt::Key_Return);
    QCOMPARE(cellText(view_, 1, 1), QString("1234567"));
    QVERIFY(hourWidth() > designedWidth);
    QVERIFY(window_->frameGeometry().width() > frame.width());
    verifyCountsInViewAreWhole();

    QVERIFY(chooseMenuItem(window_.get(), "Clear1"));
    QCOMPARE(hourWidth(), designedWidth);
    WAIT_COMPARE(window_->frameGeometry().size(), startSize_);
}

// Picks the font in the font dialog and presses its Ok button.
void ReadableCountsTest::chooseFont(const QFont& font) {
    answers_->then([font](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        QVERIFY2(dialog, "expected the font dialog");
        dialog->setCurrentFont(font);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QVERIFY(chooseMenuItem(window_.get(), "Fonts1"));
    QVERIFY(answers_->done());
    // Back to the main window, as a click on it would.
    window_->activateWindow();
    WAIT_COMPARE(QApplication::activeWindow(), window_.get());
}

void ReadableCountsTest::countsInALargerFontStandApart_data() {
    QTest::addColumn<QFont>("chosen");  // QFont(): the windows' own
    QTest::newRow("windows' font") << QFont();
    QTest::newRow("Liberation Sans 16 pt") << QFont("Liberation Sans", 16);
    QTest::newRow("Liberation Sans 28 pt") << QFont("Liberation Sans", 28);
    QTest::newRow("DejaVu Sans 28 pt") << QFont("DejaVu Sans", 28);
}

// After Layout, Fonts at any size, a day of three-digit counts is drawn whole, and selected the
// counts still read as separate ones: the gap between the texts of neighbouring hours is more
// than twice the widest gap between two digits of a count.
void ReadableCountsTest::countsInALargerFontStandApart() {
    QFETCH(QFont, chosen);
    if (chosen != QFont()) {
        QCOMPARE(QFontInfo(chosen).family(), chosen.family());
        chooseFont(chosen);
    }
    const QFont font = view_->viewport()->font();
    const Day day = counts([](int hour, bool cars) { return cars ? 999 - hour : 100 + 37 * hour; });
    paste(day);
    key(Qt::Key_A, Qt::ControlModifier);
    verifyCountsInViewAreWhole();
    verifyWindowHoldsTheGrid(window_->frameGeometry().topLeft());

    const QImage grab = view_->viewport()->grab().toImage();
    const qreal ratio = grab.devicePixelRatio();
    const int widestInside = std::max(widestGapInside(QStringLiteral("999"), font, ratio),
                                      widestGapInside(QStringLiteral("888"), font, ratio));
    // Between the texts of neighbouring hours; the current cell, the first hour's Cars cell,
    // carries the focus mark on its edge.
    int narrowestBetween = std::numeric_limits<int>::max();
    for (int row = 1; row <= 2; ++row) {
        for (int hour = row == 1 ? 2 : 1; hour < 24; ++hour) {
            if (!grid_reading::whollyInView(view_, hour + 1, row)) continue;
            const auto left = drawn_texts::inkColumns(grab, cellRect(view_, hour, row));
            const auto right = drawn_texts::inkColumns(grab, cellRect(view_, hour + 1, row));
            QVERIFY(left && right);
            narrowestBetween = std::min(narrowestBetween, right->first - left->second - 1);
        }
    }
    qInfo("gap between neighbouring counts %d, widest inside a count %d (device pixels)",
          narrowestBetween, widestInside);
    QVERIFY(narrowestBetween > 2 * widestInside);
}

// A text too wide for its cell shows whole as a tooltip while the pointer rests on it; the tip's
// text stands out from its background also where the style gives it a light grey on white, as
// Qt's Windows style does under some visual styles.
void ReadableCountsTest::aTooltipReadsWhereTheStyleGivesItGreyText() {
    const QPalette before = QToolTip::palette();
    QPalette grey = before;
    grey.setColor(QPalette::ToolTipBase, Qt::white);
    grey.setColor(QPalette::ToolTipText, QColor(0xa6, 0xa6, 0xa6));
    QToolTip::setPalette(grey);
    const auto restore = qScopeGuard([&] { QToolTip::setPalette(before); });

    const QString words = QStringLiteral("Letters and words");
    typeText(grid_, words);
    key(Qt::Key_Return);
    QCOMPARE(cellText(view_, 1, 1), words);
    const QPoint at = cellRect(view_, 1, 1).center();
    QHelpEvent rest(QEvent::ToolTip, at, view_->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view_->viewport(), &rest);
    WAIT_VERIFY(QToolTip::isVisible());
    QWidget* tip = drawn_texts::shownTip();
    QVERIFY(tip);
    const int contrast = drawn_texts::textContrast(tip->grab().toImage());
    QVERIFY2(contrast >= drawn_texts::kReadableContrast, qPrintable(QString::number(contrast)));
    QToolTip::hideText();
}

QTEST_MAIN(ReadableCountsTest)
#include "readable_counts_test.moc"
