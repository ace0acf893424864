// The window "Simulation" on real windows: Run Simulation prepares the grid as Save does and
// plays the table as it was, until the last cars have driven out; the controls hold, reset and
// close the playback; closing stops every timer; the street paints the slots' colours, with
// outlines where they look alike, and its markings in black or white, whichever stands out from
// the grid's colour; counts are written with their thousands grouped, as in the main window.
#include "gui/simulation_window.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/day_playback.h"
#include "gui/main_window.h"
#include "gui/street_view.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "paint_counter.h"
#include "platform/application.h"
#include "platform/string_grid.h"
#include "user_input.h"
#include "waits.h"

namespace {

// The timers registered for the window or anything in it, running or not.
int registeredTimers(QObject* window) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    int count = static_cast<int>(dispatcher->registeredTimers(window).size());
    for (QObject* part : window->findChildren<QObject*>()) {
        count += static_cast<int>(dispatcher->registeredTimers(part).size());
    }
    return count;
}

}  // namespace

class SimulationWindowTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row
    // too, so what one row writes into the grid or the colour slots does not carry over to the
    // next.
    void init();
    void cleanup();

    void playsTheTableAsItWasWhenStarted();
    void choosingItAgainRestartsWithTheTableAsItIsNow();
    void aWordInTheGridShowsTheReportAndOpensNoWindow();
    void closingStopsEveryTimer_data();
    void closingStopsEveryTimer();
    void pauseHoldsTheClock();
    void restartResetsTheClock();
    void keysActWhicheverButtonHasTheFocus_data();
    void keysActWhicheverButtonHasTheFocus();
    void legendNamesOneScaleOrEachKindsOwn_data();
    void legendNamesOneScaleOrEachKindsOwn();
    void streetPaintsTheSlotsColours_data();
    void streetPaintsTheSlotsColours();
    void streetMarkingsStandOutFromTheGrid_data();
    void streetMarkingsStandOutFromTheGrid();
    void theLastCarsDriveOutAtTheDaysEnd();

private:
    SimulationWindow* run();
    // Looks the label up afresh in the current window and does not check either pointer. Call it,
    // like button(), only once run() has returned a window.
    QString text(const char* label) const {
        return simulation()->findChild<QLabel*>(label)->text();
    }
    QPushButton* button(const char* name) const {
        return simulation()->findChild<QPushButton*>(name);
    }
    SimulationWindow* simulation() const { return window_->simulation(); }
    // Moves the day on to its end and lets the window show it.
    void playToTheEnd();
};

void SimulationWindowTest::init() { openMainWindow(Start::Exposed); }

void SimulationWindowTest::cleanup() { closeMainWindow(); }

SimulationWindow* SimulationWindowTest::run() {
    if (!chooseMenuItem(window_.get(), "RunSimulation1")) return nullptr;
    return simulation();
}

void SimulationWindowTest::playToTheEnd() {
    simulation()->seekTo(simulation()->clock().endMillis());
    QCOMPARE(text("HourLabel"), QString("Hour 24 of 24"));
}

// The day's last hour is busy: at its end the cars are still on the road and the day plays on,
// at hour 24 with the day's totals so far, until they have driven out; then the day stops, with
// its totals and an empty street, and no frames run.
void SimulationWindowTest::theLastCarsDriveOutAtTheDaysEnd() {
    writeCell(24, 1, "1250");
    writeCell(24, 2, "60");
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    std::vector<ShapeOnStreet> shapes;
    shown->seekTo(kDayMillis);
    shown->playback().shapesAt(shown->clock().dayMillis(), shapes);
    QVERIFY(!shapes.empty());
    QCOMPARE(text("HourLabel"), QString("Hour 24 of 24"));
    QCOMPARE(text("CarsTally"), QString("Cars so far: 1,250"));
    QCOMPARE(button("PausePlayButton")->text(), QString("Pause"));
    QVERIFY(registeredTimers(shown) > 0);

    for (int step = 0; step < 4; ++step) QTest::keyClick(shown, Qt::Key_Plus);  // 16x
    WAIT_VERIFY(shown->clock().isFinished());
    QVERIFY(shown->clock().dayMillis() > kDayMillis);
    shown->playback().shapesAt(shown->clock().dayMillis(), shapes);
    QVERIFY(shapes.empty());
    QCOMPARE(text("HourLabel"), QString("Hour 24 of 24"));
    QCOMPARE(text("CarsTally"), QString("Cars in the day: 1,250"));
    QCOMPARE(text("PeopleTally"), QString("People in the day: 60"));
    QCOMPARE(button("PausePlayButton")->text(), QString("Play"));
    QCOMPARE(registeredTimers(shown), 0);
}

void SimulationWindowTest::playsTheTableAsItWasWhenStarted() {
    writeCell(3, 1, "120");
    writeCell(3, 2, "7");
    writeCell(5, 1, "");
    writeCell(6, 2, "-4");
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QCOMPARE(shown->windowTitle(), QString("Simulation"));
    QCOMPARE(grid_->cellString(5, 1), QString("0"));  // blank cells filled, as Save does
    QCOMPARE(text("HourLabel"), QString("Hour 1 of 24"));
    QCOMPARE(text("CarsTally"), QString("Cars so far: 0"));
    QCOMPARE(text("PeopleTally"), QString("People so far: 0"));
    QCOMPARE(text("CarsLegend"), QString("1 shape = 10 cars"));
    QCOMPARE(text("PeopleLegend"), QString("1 shape = 1 person"));

    // The main window stays usable, and what it changes does not reach the playing day.
    QVERIFY(pressGridCell(grid_, 3, 1));
    QCOMPARE(window_->state().day.table[3].cars, 120);
    QVERIFY(chooseMenuItem(window_.get(), "Clear1"));
    QCOMPARE(window_->state().day.table[3].cars, 0);
    QVERIFY(shown->isVisible());

    // Half way through hour 3, half its cars have passed.
    QTest::keyClick(shown, Qt::Key_Space);
    shown->seekTo(2 * kHourMillis + kHourMillis / 2);
    QCOMPARE(text("HourLabel"), QString("Hour 3 of 24"));
    QCOMPARE(text("CarsTally"), QString("Cars so far: 60"));
    QCOMPARE(text("PeopleTally"), QString("People so far: 3"));
    playToTheEnd();
    QCOMPARE(text("CarsTally"), QString("Cars in the day: 120"));
    QCOMPARE(text("PeopleTally"), QString("People in the day: 7"));  // -4 plays as none
    QCOMPARE(button("PausePlayButton")->text(), QString("Play"));
    QCOMPARE(registeredTimers(shown), 0);
}

void SimulationWindowTest::choosingItAgainRestartsWithTheTableAsItIsNow() {
    writeCell(1, 1, "5");
    SimulationWindow* first = run();
    QVERIFY(first);
    first->seekTo(5 * kHourMillis);
    QCOMPARE(text("HourLabel"), QString("Hour 6 of 24"));
    writeCell(1, 1, "");
    writeCell(2, 1, "2400");
    QCOMPARE(run(), first);
    QCOMPARE(window_->findChildren<SimulationWindow*>().size(), 1);
    QCOMPARE(first->clock().dayMillis(), 0);
    QCOMPARE(text("HourLabel"), QString("Hour 1 of 24"));
    QCOMPARE(text("ScaleLegend"), QString("1 shape = 100 road users"));
    playToTheEnd();
    QCOMPARE(text("CarsTally"), QString("Cars in the day: 2,400"));
}

void SimulationWindowTest::aWordInTheGridShowsTheReportAndOpensNoWindow() {
    writeCell(4, 2, "abc");
    QString report;
    answers_->then(ModalAnswers::readMessage(nullptr, &report));
    QVERIFY(chooseMenuItem(window_.get(), "RunSimulation1"));
    WAIT_VERIFY(answers_->done());
    QCOMPARE(report, QString("\nLetter Found!\nInteger Expected!"));
    QCOMPARE(window_->state().day.errorFlags, 17);
    QCOMPARE(grid_->cellString(4, 2), QString("0"));
    QVERIFY(window_->simulation() == nullptr);
    QVERIFY(window_->findChildren<SimulationWindow*>().isEmpty());
}

void SimulationWindowTest::closingStopsEveryTimer_data() {
    QTest::addColumn<std::function<void(SimulationWindow*)>>("closeIt");
    using Close = std::function<void(SimulationWindow*)>;
    // Each lambda has a type of its own, while Qt Test requires the streamed value to have exactly
    // the column's type. Wrapping it in Close makes it the std::function that the column was
    // declared with and that QFETCH asks for.
    QTest::newRow("Close button") << Close([](SimulationWindow* w) {
        QTest::mouseClick(w->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });
    // The key goes to a button inside the window rather than to the window itself, so the row also
    // covers Escape pressed while a control has the focus.
    QTest::newRow("Escape") << Close([](SimulationWindow* w) {
        QTest::keyClick(w->findChild<QPushButton*>("FasterButton"), Qt::Key_Escape);
    });
    QTest::newRow("close request") << Close([](SimulationWindow* w) { w->close(); });
}

void SimulationWindowTest::closingStopsEveryTimer() {
    QFETCH(std::function<void(SimulationWindow*)>, closeIt);
    writeCell(1, 1, "30");
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QVERIFY(registeredTimers(shown) > 0);
    WAIT_VERIFY(shown->clock().dayMillis() > 0);
    closeIt(shown);
    QVERIFY(!shown->isVisible());
    QCOMPARE(registeredTimers(shown), 0);
    const std::int64_t held = shown->clock().dayMillis();
    PaintCounter paints(shown->findChild<StreetView*>("Street"));
    QVERIFY(letTimerTicksPass(10));
    QCOMPARE(shown->clock().dayMillis(), held);
    QCOMPARE(paints.count, 0);
    // The command opens the same window again, playing from the start.
    QCOMPARE(run(), shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(text("HourLabel"), QString("Hour 1 of 24"));
    QVERIFY(registeredTimers(shown) > 0);
}

void SimulationWindowTest::pauseHoldsTheClock() {
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    WAIT_VERIFY(shown->clock().dayMillis() > 0);
    // Space pauses whichever button has the focus.
    button("FasterButton")->setFocus();
    QTest::keyClick(button("FasterButton"), Qt::Key_Space);
    QCOMPARE(button("PausePlayButton")->text(), QString("Play"));
    QCOMPARE(text("SpeedLabel"), QString("1x"));
    QCOMPARE(registeredTimers(shown), 0);
    const std::int64_t held = shown->clock().dayMillis();
    QVERIFY(letTimerTicksPass(10));
    QCOMPARE(shown->clock().dayMillis(), held);
    QTest::keyClick(shown, Qt::Key_Space);
    QCOMPARE(button("PausePlayButton")->text(), QString("Pause"));
    WAIT_VERIFY(shown->clock().dayMillis() > held);
}

void SimulationWindowTest::restartResetsTheClock() {
    writeCell(2, 2, "9");
    SimulationWindow* shown = run();
    QVERIFY(shown);
    shown->seekTo(3 * kHourMillis + 1);
    QCOMPARE(text("HourLabel"), QString("Hour 4 of 24"));
    QCOMPARE(text("PeopleTally"), QString("People so far: 9"));
    QTest::mouseClick(button("SlowerButton"), Qt::LeftButton);
    QTest::mouseClick(button("RestartButton"), Qt::LeftButton);
    QCOMPARE(shown->clock().dayMillis(), 0);
    QCOMPARE(text("HourLabel"), QString("Hour 1 of 24"));
    QCOMPARE(text("PeopleTally"), QString("People so far: 0"));
    QCOMPARE(text("SpeedLabel"), QString("1/2x"));  // the speed stays
    QVERIFY(registeredTimers(shown) > 0);
}

// Each row: the key, the button it stands for (whose tooltip names it), and what it does.
void SimulationWindowTest::keysActWhicheverButtonHasTheFocus_data() {
    // Key and modifiers travel through the table as plain integers and are turned back into Qt's
    // types where the key is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("speed");      // the speed shown after the key
    QTest::addColumn<bool>("restarted");     // back at the day's start
    QTest::newRow("R") << int(Qt::Key_R) << 0 << "RestartButton" << "(R)" << "1x" << true;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "SlowerButton" << "(-)" << "1/2x" << false;
    // Plus comes with and without Shift because keyboard layouts differ in whether it needs it.
    // The keypad rows carry their own modifier, so a shortcut that matched the bare key alone
    // would miss them.
    QTest::newRow("plus, shifted") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "FasterButton"
                                   << "(+)" << "2x" << false;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 0 << "FasterButton" << "(+)" << "2x" << false;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier)
                                  << "SlowerButton" << "(-)" << "1/2x" << false;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << "FasterButton"
                                 << "(+)" << "2x" << false;
}

void SimulationWindowTest::keysActWhicheverButtonHasTheFocus() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, buttonName);
    QFETCH(QString, named);
    QFETCH(QString, speed);
    QFETCH(bool, restarted);
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QVERIFY(button(qPrintable(buttonName))->toolTip().endsWith(named));
    QTest::keyClick(shown, Qt::Key_Space);  // paused, so that only the key moves the clock
    shown->seekTo(5 * kHourMillis);
    QPushButton* focused = button("CloseButton");
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(shown->isVisible());
    QCOMPARE(text("SpeedLabel"), speed);
    QCOMPARE(shown->clock().dayMillis(), restarted ? 0 : 5 * kHourMillis);
}

// Each row: the busiest hour's cars and people; the legend's texts beside the car and the
// person, and the one scale of both (empty: each kind has its own).
void SimulationWindowTest::legendNamesOneScaleOrEachKindsOwn_data() {
    QTest::addColumn<QString>("cars");
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("carsLegend");
    QTest::addColumn<QString>("peopleLegend");
    QTest::addColumn<QString>("scaleLegend");
    QTest::newRow("a busy day") << "330" << "140" << "Cars" << "People"
                                << "1 shape = 10 road users";
    QTest::newRow("a quiet day") << "1" << "0" << "Cars" << "People" << "1 shape = 1 road user";
    QTest::newRow("few people among many cars")
        << "6000" << "40" << "1 shape = 1,000 cars" << "1 shape = 1 person" << "";
    QTest::newRow("many people, few cars")
        << "90" << "2000000" << "1 shape = 10 cars" << "1 shape = 100,000 people" << "";
}

void SimulationWindowTest::legendNamesOneScaleOrEachKindsOwn() {
    QFETCH(QString, cars);
    QFETCH(QString, people);
    QFETCH(QString, carsLegend);
    QFETCH(QString, peopleLegend);
    QFETCH(QString, scaleLegend);
    // Hour 18 is the one hour given counts, which makes it the busiest and lets the two numbers of
    // the row decide the scales.
    writeCell(18, 1, cars);
    writeCell(18, 2, people);
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QCOMPARE(text("CarsLegend"), carsLegend);
    QCOMPARE(text("PeopleLegend"), peopleLegend);
    auto* scale = shown->findChild<QLabel*>("ScaleLegend");
    // A widget counts as visible only while its window is shown, so this check depends on the wait
    // for exposure above.
    QCOMPARE(scale->isVisible(), !scaleLegend.isEmpty());
    QCOMPARE(scale->text(), scaleLegend);
    // Each kind's shape stands beside its text, in the street's colours (the defaults are all
    // black: the shapes are outlined in white).
    for (const char* key : {"CarsKey", "PeopleKey"}) {
        QWidget* shape = shown->findChild<QWidget*>(key);
        QVERIFY(shape && shape->isVisible());
        const QImage image = shape->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
        bool outlined = false;
        // With background and fill both black, only the outline can be light. A line across the
        // middle of the image must cross it at the shape's sides, wherever exactly they fall.
        for (int x = 0; x < image.width(); ++x)
            outlined = outlined || qGray(image.pixel(x, image.height() / 2)) > 200;
        QVERIFY2(outlined, key);
    }
}

// Each row: the three slots; whether cars and people are drawn with an outline.
void SimulationWindowTest::streetPaintsTheSlotsColours_data() {
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("cars");
    QTest::addColumn<int>("people");
    QTest::addColumn<bool>("outlined");
    // A colour here holds red in its lowest byte and blue in its highest, the reverse of the usual
    // web order: 0x0000FF is red and 0xFF0000 is blue.
    QTest::newRow("white, red, blue") << 0xFFFFFF << 0x0000FF << 0xFF0000 << false;
    QTest::newRow("the defaults, all black") << 0 << 0 << 0 << true;
}

void SimulationWindowTest::streetPaintsTheSlotsColours() {
    QFETCH(int, background);
    QFETCH(int, cars);
    QFETCH(int, people);
    QFETCH(bool, outlined);
    window_->state().colours[1] = background;
    window_->state().colours[2] = cars;
    window_->state().colours[3] = people;
    for (int h = 1; h <= 24; ++h) {
        writeCell(h, 1, "40");
        writeCell(h, 2, "40");
    }
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QTest::keyClick(shown, Qt::Key_Space);  // paused
    auto* street = shown->findChild<StreetView*>("Street");
    QVERIFY(street);
    const std::int64_t now = 5 * kHourMillis + kHourMillis / 3;
    shown->seekTo(now);
    std::vector<ShapeOnStreet> shapes;
    shown->playback().shapesAt(now, shapes);
    QVERIFY(shapes.size() > 10);
    const QImage image = street->grab().toImage();
    const double ratio = image.devicePixelRatio();
    auto pixel = [&](QPointF at) { return QColor(image.pixel((at * ratio).toPoint())); };
    const QColor plain[] = {QColor(Qt::red), QColor(Qt::blue)};
    QCOMPARE(pixel(QPointF(2, 2)), background == 0 ? QColor(Qt::black) : QColor(Qt::white));
    std::vector<QRectF> walkers;
    for (const ShapeOnStreet& shape : shapes) {
        if (shape.kind == Traveller::Person) walkers.push_back(street->shapeRect(shape));
    }
    // People are drawn over cars: a car under a person is not looked at.
    auto underAPerson = [&](const QRectF& car) {
        return std::any_of(walkers.begin(), walkers.end(),
                           [&](const QRectF& p) { return p.intersects(car); });
    };
    // The lightest pixel on a short line down through a shape's top edge.
    auto lightestOnTop = [&](const QRectF& rect) {
        int lightest = 0;
        for (double dy = -1.5; dy <= 1.5; dy += 0.5) {
            lightest =
                std::max(lightest, qGray(pixel(QPointF(rect.center().x(), rect.top() + dy)).rgb()));
        }
        return lightest;
    };
    int checked = 0;
    for (const ShapeOnStreet& shape : shapes) {
        const QRectF rect = street->shapeRect(shape);
        const bool car = shape.kind == Traveller::Car;
        if (!QRectF(street->rect()).contains(rect) || (car && underAPerson(rect))) continue;
        const QColor fill = pixel(rect.center());
        if (outlined) {
            QCOMPARE(fill, QColor(Qt::black));
            QVERIFY2(lightestOnTop(rect) > 128, car ? "car" : "person");
        } else {
            QCOMPARE(fill, plain[car ? 0 : 1]);
        }
        ++checked;
    }
    QVERIFY(checked > 5);
}

// Each row: the grid's colour; whether the kerbs, the lane line and the crossing on it are black
// (else white). Pure green is light although its red and blue are nothing.
void SimulationWindowTest::streetMarkingsStandOutFromTheGrid_data() {
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("black");
    // qGray gives 127 for pure green and also for 0x7F7F7F, yet the two rows expect opposite
    // markings. The grey values below therefore measure contrast and cannot be used to work out
    // which colour is right.
    QTest::newRow("pure green") << 0x00FF00 << true;
    QTest::newRow("yellow") << 0x00FFFF << true;
    QTest::newRow("mid grey") << 0x808080 << true;
    QTest::newRow("a grey just darker") << 0x7F7F7F << false;
    QTest::newRow("navy") << 0x800000 << false;
}

void SimulationWindowTest::streetMarkingsStandOutFromTheGrid() {
    QFETCH(int, background);
    QFETCH(bool, black);
    window_->state().colours[ColourSlot::Grid] = background;
    for (int h = 1; h <= kHours; ++h) {
        writeCell(h, kCarsRow, "0");
        writeCell(h, kPeopleRow, "0");
    }
    SimulationWindow* shown = run();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown, kHangLimitMs));
    QTest::keyClick(shown, Qt::Key_Space);  // paused
    auto* street = shown->findChild<StreetView*>("Street");
    QVERIFY(street);
    // An empty day: nothing but the markings on the grid's colour.
    const QImage image = street->grab().toImage();
    const int grid = qGray(image.pixel(2, 2));
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    }
    const QByteArray range = QByteArray::number(darkest) + " to " + QByteArray::number(lightest) +
                             " on " + QByteArray::number(grid);
    if (black) {
        QVERIFY2(darkest < grid - 64 && lightest <= grid + 8, range);
    } else {
        QVERIFY2(lightest > grid + 64 && darkest >= grid - 8, range);
    }
}

int main(int argc, char** argv) {
    // Makes Qt show its own dialogs, which are widgets in this process that test code can find and
    // answer; a native dialog would be out of its reach.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The tests need the program's own application class, while Qt Test's ready-made main macro
    // would create a plain QApplication; hence a main written out here. It must exist before any
    // widget is made.
    Application app(argc, argv);
    SimulationWindowTest test;
    // The result is the number of failed tests, so the process exits with zero only when all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "simulation_window_test.moc"
