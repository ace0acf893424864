// Where the window "Simulation" opens on screens of common sizes: clear of the main window, whose
// grid stays in view, and whole on the screen the main window is on. CTest runs this on five
// screens side by side (several_screens.json).
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "gui/main_window.h"
#include "gui/simulation_window.h"
#include "main_window_fixture.h"
#include "platform/application.h"
#include "platform/window_placement.h"
#include "user_input.h"

class SimulationPlacementTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { openMainWindow(Start::Exposed); }
    void cleanup() { closeMainWindow(); }

    void opensClearOfTheMainWindow_data();
    void opensClearOfTheMainWindow();
    void openedAgainItIsWhereItWasLast();
};

void SimulationPlacementTest::opensClearOfTheMainWindow_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("where");    // "below" or "right" of the main window
    QTest::addColumn<bool>("mainMoved");   // the main window moved up to make room
    QTest::addColumn<bool>("fullSize");    // the window at its preferred size
    QTest::newRow("1024 x 768") << "1024x768" << "below" << true << true;
    QTest::newRow("1280 x 1024") << "1280x1024" << "below" << true << true;
    QTest::newRow("1366 x 768, a laptop") << "1366x768" << "below" << true << true;
    QTest::newRow("1920 x 1080") << "1920x1080" << "right" << false << true;
    QTest::newRow("1024 x 600, the room there is") << "1024x600" << "below" << true << false;
}

void SimulationPlacementTest::opensClearOfTheMainWindow() {
    QFETCH(QString, screen);
    QFETCH(QString, where);
    QFETCH(bool, mainMoved);
    QFETCH(bool, fullSize);
    QScreen* onScreen = nullptr;
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == screen) onScreen = s;
    QVERIFY2(onScreen, "the screens of several_screens.json are missing");
    window_->setScreen(onScreen);
    centreOnScreen(window_.get());
    WAIT_COMPARE(window_->screen(), onScreen);
    const QRect centred = window_->frameGeometry();

    QVERIFY(chooseMenuItem(window_.get(), "RunSimulation1"));
    SimulationWindow* simulation = window_->simulation();
    QVERIFY(simulation);
    QVERIFY(QTest::qWaitForWindowExposed(simulation, kHangLimitMs));
    const QRect area = onScreen->availableGeometry();
    const QRect main = window_->frameGeometry();
    const QRect placed = simulation->frameGeometry();
    QCOMPARE(simulation->screen(), onScreen);
    QVERIFY2(area.contains(placed), "the window reaches out of the screen");
    QVERIFY2(area.contains(main), "the main window was moved out of the screen");
    QVERIFY2(!placed.intersects(main), "the window covers the main window");
    QCOMPARE(main.size(), centred.size());
    QCOMPARE(main.topLeft() != centred.topLeft(), mainMoved);
    if (mainMoved) QCOMPARE(main.left(), centred.left());  // moved up, not sideways
    if (where == "below") {
        QVERIFY(placed.top() > main.bottom());
    } else {
        QVERIFY(placed.left() > main.right());
    }
    if (fullSize) {
        QCOMPARE(simulation->size(), SimulationWindow::kPreferredSize);
    } else {
        QVERIFY(simulation->height() < SimulationWindow::kPreferredSize.height());
        QVERIFY(simulation->width() >= simulation->minimumSizeHint().width());
        QVERIFY(simulation->height() >= simulation->minimumSizeHint().height());
    }
}

// The user moves the window (its frame, as a window manager does) and closes it with Escape;
// Run Simulation opens it there again, not clear of the main window anew, and its size stays.
void SimulationPlacementTest::openedAgainItIsWhereItWasLast() {
    QVERIFY(chooseMenuItem(window_.get(), "RunSimulation1"));
    SimulationWindow* simulation = window_->simulation();
    QVERIFY(simulation);
    QVERIFY(QTest::qWaitForWindowExposed(simulation, kHangLimitMs));
    const QRect area = simulation->screen()->availableGeometry();
    const QPoint moved = area.topLeft() + QPoint(23, 17);
    QVERIFY(moved != simulation->pos());
    simulation->windowHandle()->setFramePosition(moved);
    WAIT_COMPARE(simulation->pos(), moved);
    const QSize size = simulation->size();
    QTest::keyClick(simulation->findChild<QPushButton*>("FasterButton"), Qt::Key_Escape);
    WAIT_VERIFY(!simulation->isVisible());

    QVERIFY(chooseMenuItem(window_.get(), "RunSimulation1"));
    QVERIFY(QTest::qWaitForWindowExposed(simulation, kHangLimitMs));
    QCOMPARE(simulation->pos(), moved);
    QCOMPARE(simulation->size(), size);
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    SimulationPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "simulation_placement_test.moc"
