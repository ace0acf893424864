// The window "Simulation": the day's counts played back as traffic at a street, hour by hour,
// with the hour, the cars and people passed so far, a legend of the shapes and what one stands
// for, the day's chart with the playing hour marked, and the controls Pause/Play (Space),
// Restart (R), Slower (-), Faster (+) and Close (Escape). It plays the table it was started
// with, until the last cars of the day have driven out; frames come from a timer at the screen's
// refresh rate that runs only while the day plays, so a paused, finished or closed window costs
// nothing. Its counts read as the totals line's ("33,945"). It first opens where the main window
// stays in view (below or beside it, or with the main window moved up); closed and opened again,
// where it was last.
#pragma once

#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/day_playback.h"
#include "core/main_state.h"
#include "core/playback_clock.h"
#include "platform/window_placement.h"

class QLabel;
class QPushButton;
class ShapeKey;
class StreetView;
class DayChartView;

class SimulationWindow : public QWidget {
    Q_OBJECT

public:
    explicit SimulationWindow(QWidget* parent = nullptr);
    ~SimulationWindow() override;

    // Plays `table` from the start of hour 1 in the colours of the slots (1 the background, 2
    // cars, 3 people), bringing the window to the front. A window not shown yet opens clear of
    // its parent window; one closed since, where it was last.
    void start(const HourTable& table, const ColourSlots& colours);

    // The client size the window opens at where the screen has room for it.
    static constexpr QSize kPreferredSize{640, 520};

    // Shows the day at that moment (up to the clock's end, once the street is empty), paused or
    // playing as before.
    void seekTo(std::int64_t dayMillis);

    void onPausePlay();
    void onRestart();
    void onSlower();
    void onFaster();

    const PlaybackClock& clock() const { return clock_; }
    const DayPlayback& playback() const { return playback_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* addLabel(const char* name);
    QPushButton* addButton(const char* name, const QString& caption, const QString& tip,
                           void (SimulationWindow::*click)());
    void addKey(const QList<QKeySequence>& keys, const char* name,
                void (SimulationWindow::*press)());
    void showLegend();
    void openClearOfParent();
    void showColours();
    void frame();
    void showMoment();
    void startFrames();
    void stopFrames();

    // Opened again, the window goes where it was last; the first time, clear of the main window.
    RememberedPlace place_;
    DayPlayback playback_{HourTable{}};
    ColourSlots colours_;
    PlaybackClock clock_;
    std::vector<ShapeOnStreet> shapes_;

    QTimer frameTimer_{this};
    QElapsedTimer sinceFrame_;

    StreetView* street_;
    DayChartView* chart_;
    QLabel* hourLabel_;
    QLabel* carsTally_;
    QLabel* peopleTally_;
    ShapeKey* carsKey_;
    QLabel* carsLegend_;
    ShapeKey* peopleKey_;
    QLabel* peopleLegend_;
    QLabel* scaleLegend_;
    QLabel* speedLabel_;
    QPushButton* pausePlay_;
};
