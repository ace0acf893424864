#include "gui/simulation_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/day_summary.h"
#include "gui/day_chart.h"
#include "gui/street_view.h"
#include "platform/core_texts.h"
#include "platform/locale_numbers.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"

// The day's chart under the street, repainted only when the marked hour or the day changes.
class DayChartView : public QWidget {
public:
    explicit DayChartView(QWidget* parent) : QWidget(parent) {
        setObjectName("DayChart");
        setAccessibleName(SimulationWindow::tr("Day chart"));
        setAccessibleDescription(SimulationWindow::tr("Cars and people in each hour of the day"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setTable(const HourTable& table) {
        table_ = table;
        update();
    }

    void setColours(const QColor& background, const QColor& cars, const QColor& people) {
        background_ = background;
        cars_ = cars;
        people_ = people;
        update();
    }

    void markHour(int hour) {
        if (hour == markedHour_) return;
        markedHour_ = hour;
        update();
    }
    int markedHour() const { return markedHour_; }

    QSize sizeHint() const override { return {600, 180}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        painter.setBackground(background_);
        painter.setRenderHint(QPainter::Antialiasing);
        const double margin = fontMetrics().height() * 0.5;
        paintDayChart(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin), table_,
                      cars_, people_, markedHour_);
    }

private:
    HourTable table_;
    QColor background_ = Qt::white;
    QColor cars_ = Qt::black;
    QColor people_ = Qt::black;
    int markedHour_ = 0;
};

namespace {

// The name of the series a kind of shape plays, as the grid labels it.
QString nameOf(Traveller kind) { return seriesLabel(seriesOf(seriesPlayedBy(kind))); }

// What one shape stands for: one text for a single road user and one for more, with the number
// written as the main window's totals line writes it ("1 shape = 1,000 cars").
QString oneShapeIs(std::int64_t count, const QString& one, const QString& many) {
    return count == 1 ? one : many.arg(countText(count));
}

// Screen readers see the window as a window named by its title (a plain top-level widget would
// be announced as a nameless pane).
QAccessibleInterface* simulationWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("SimulationWindow") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

SimulationWindow::SimulationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    static const bool accessible = (QAccessible::installFactory(simulationWindowAccessible), true);
    (void)accessible;
    setObjectName("SimulationWindow");
    setWindowTitle(tr("Simulation"));

    hourLabel_ = addLabel("HourLabel");
    carsTally_ = addLabel("CarsTally");
    peopleTally_ = addLabel("PeopleTally");
    carsKey_ = new ShapeKey(Traveller::Car, this);
    carsKey_->setObjectName("CarsKey");
    carsLegend_ = addLabel("CarsLegend");
    peopleKey_ = new ShapeKey(Traveller::Person, this);
    peopleKey_->setObjectName("PeopleKey");
    peopleLegend_ = addLabel("PeopleLegend");
    scaleLegend_ = addLabel("ScaleLegend");
    street_ = new StreetView(this);
    chart_ = new DayChartView(this);

    auto* facts = new QHBoxLayout;
    for (QLabel* label : {hourLabel_, carsTally_, peopleTally_}) facts->addWidget(label, 1);
    // Each kind's shape beside its name or its own scale, then the one scale of both.
    auto* legend = new QHBoxLayout;
    const int space = fontMetrics().height();
    legend->addWidget(carsKey_);
    legend->addWidget(carsLegend_);
    legend->addSpacing(space);
    legend->addWidget(peopleKey_);
    legend->addWidget(peopleLegend_);
    legend->addSpacing(space);
    legend->addWidget(scaleLegend_);
    legend->addStretch(1);

    auto* controls = new QHBoxLayout;
    pausePlay_ = addButton("PausePlayButton", tr("Pause"), tr("Pause or play the day (Space)"),
                           &SimulationWindow::onPausePlay);
    controls->addWidget(pausePlay_);
    controls->addWidget(addButton("RestartButton", tr("Restart"),
                                  tr("Play the day from its start (R)"),
                                  &SimulationWindow::onRestart));
    controls->addWidget(addButton("SlowerButton", tr("Slower"),
                                  tr("Half the speed, down to a quarter (-)"),
                                  &SimulationWindow::onSlower));
    speedLabel_ = addLabel("SpeedLabel");
    speedLabel_->setAlignment(Qt::AlignCenter);
    speedLabel_->setMinimumWidth(fontMetrics().horizontalAdvance("1/4x") * 2);
    controls->addWidget(speedLabel_);
    controls->addWidget(addButton("FasterButton", tr("Faster"),
                                  tr("Twice the speed, up to sixteen times (+)"),
                                  &SimulationWindow::onFaster));
    controls->addStretch(1);
    QPushButton* closeButton =
        addButton("CloseButton", tr("Close"), tr("Close the window (Escape)"), {});
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    controls->addWidget(closeButton);

    // The keys act at once, whichever button has the focus (Space would otherwise press it).
    // Plus is a shifted key on many keyboards and a key of its own on others.
    addKey({Qt::Key_Space}, "PausePlayKey", &SimulationWindow::onPausePlay);
    addKey({Qt::Key_R}, "RestartKey", &SimulationWindow::onRestart);
    addKey({Qt::Key_Minus}, "SlowerKey", &SimulationWindow::onSlower);
    addKey({Qt::Key_Plus, Qt::ShiftModifier | Qt::Key_Plus}, "FasterKey",
           &SimulationWindow::onFaster);
    auto* escape = new QShortcut(Qt::Key_Escape, this, this, &QWidget::close);
    escape->setObjectName("CloseKey");

    auto* column = new QVBoxLayout(this);
    column->addLayout(facts);
    column->addLayout(legend);
    column->addWidget(street_, 3);
    column->addWidget(chart_, 2);
    column->addLayout(controls);

    // The model stops the cars where the street has drawn its crossing, and they leave the
    // street later or sooner for it.
    connect(street_, &StreetView::planChanged, this, [this] {
        playback_.setStreetPlan(street_->plan());
        clock_.setEnd(playback_.emptyAt());
        if (isVisible()) showMoment();
    });

    frameTimer_.setObjectName("FrameTimer");
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &SimulationWindow::frame);
    resize(kPreferredSize);
}

SimulationWindow::~SimulationWindow() = default;

QLabel* SimulationWindow::addLabel(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    return label;
}

QPushButton* SimulationWindow::addButton(const char* name, const QString& caption,
                                         const QString& tip, void (SimulationWindow::*click)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    if (click) connect(button, &QPushButton::clicked, this, click);
    return button;
}

void SimulationWindow::addKey(const QList<QKeySequence>& keys, const char* name,
                              void (SimulationWindow::*press)()) {
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    shortcut->setObjectName(name);
    connect(shortcut, &QShortcut::activated, this, press);
}

void SimulationWindow::start(const HourTable& table, const ColourSlots& colours) {
    playback_ = DayPlayback(table, street_->plan());
    colours_ = colours;
    chart_->setTable(table);
    showColours();
    showLegend();

    clock_.restart();
    clock_.setEnd(playback_.emptyAt());
    if (isMinimized()) {
        showNormal();
    } else if (!isVisible()) {
        if (place_.putBack(this)) {
            show();
        } else {
            openClearOfParent();
        }
    }
    raise();
    activateWindow();
    showMoment();
}

// One scale for both kinds where their shapes compare; else each kind's own, beside its shape.
void SimulationWindow::showLegend() {
    const ShapeScales& scales = playback_.scales();
    if (scales.shared) {
        carsLegend_->setText(nameOf(Traveller::Car));
        peopleLegend_->setText(nameOf(Traveller::Person));
        scaleLegend_->setText(
            oneShapeIs(scales.cars, tr("1 shape = 1 road user"), tr("1 shape = %1 road users")));
    } else {
        carsLegend_->setText(
            oneShapeIs(scales.cars, tr("1 shape = 1 car"), tr("1 shape = %1 cars")));
        peopleLegend_->setText(
            oneShapeIs(scales.people, tr("1 shape = 1 person"), tr("1 shape = %1 people")));
        scaleLegend_->clear();
    }
    scaleLegend_->setVisible(scales.shared);
}

// Below or beside the main window where the screen has room, else with the main window moved
// up, down to the smallest size the window's contents take.
void SimulationWindow::openClearOfParent() {
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !main->isVisible()) {
        show();
        keepOnScreen(this);
        return;
    }
    showClearOf(this, main, kPreferredSize.expandedTo(minimumSizeHint()), minimumSizeHint());
}

// System colours are looked up afresh whenever the palette changes, as the grid does.
void SimulationWindow::showColours() {
    const QPalette& pal = palette();
    const auto played = [&](Traveller kind) {
        return resolveColour(colours_[seriesOf(seriesPlayedBy(kind)).colour], pal);
    };
    const QColor background = resolveColour(colours_[ColourSlot::Grid], pal);
    const QColor cars = played(Traveller::Car);
    const QColor people = played(Traveller::Person);
    const StreetColours street = streetColoursFor(background, cars, people);
    street_->setColours(street);
    carsKey_->setColours(street);
    peopleKey_->setColours(street);
    chart_->setColours(background, cars, people);
}

// One frame: the clock moves on by the real time since the last frame.
void SimulationWindow::frame() {
    clock_.advance(std::chrono::nanoseconds(sinceFrame_.nsecsElapsed()));
    sinceFrame_.restart();
    showMoment();
}

// Shows the clock's moment, and runs the frames exactly while the day plays: a paused or
// finished day has no timer.
void SimulationWindow::showMoment() {
    const std::int64_t now = clock_.dayMillis();
    const int hour = DayPlayback::hourAt(now);
    const Tallies passed = playback_.talliesAt(now);
    const bool over = clock_.isFinished();
    hourLabel_->setText(tr("Hour %1 of %2").arg(hour).arg(kHours));
    const QString cars = countText(passed.cars);
    const QString people = countText(passed.people);
    carsTally_->setText(over ? tr("Cars in the day: %1").arg(cars)
                             : tr("Cars so far: %1").arg(cars));
    peopleTally_->setText(over ? tr("People in the day: %1").arg(people)
                               : tr("People so far: %1").arg(people));
    speedLabel_->setText(QString::fromStdString(clock_.speedText()));
    pausePlay_->setText(clock_.isRunning() ? tr("Pause") : tr("Play"));
    chart_->markHour(hour);
    playback_.shapesAt(now, shapes_);
    street_->showShapes(shapes_);
    if (!clock_.isRunning()) {
        stopFrames();
    } else if (!frameTimer_.isActive()) {
        startFrames();
    }
}

void SimulationWindow::startFrames() {
    const double rate = screen() ? screen()->refreshRate() : 60.0;
    frameTimer_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
    sinceFrame_.start();
    frameTimer_.start();
}

void SimulationWindow::stopFrames() { frameTimer_.stop(); }

// Play at the day's end plays the day again.
void SimulationWindow::onPausePlay() {
    if (clock_.isFinished()) {
        clock_.restart();
    } else {
        clock_.setPaused(clock_.isRunning());
    }
    showMoment();
}

void SimulationWindow::seekTo(std::int64_t dayMillis) {
    clock_.seekTo(dayMillis);
    showMoment();
}

void SimulationWindow::onRestart() {
    clock_.restart();
    showMoment();
}

void SimulationWindow::onSlower() {
    clock_.slower();
    showMoment();
}

void SimulationWindow::onFaster() {
    clock_.faster();
    showMoment();
}

void SimulationWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) showColours();
    QWidget::changeEvent(event);
}

// Closing hides the window: no frames while it is hidden (closed or minimised), and the day
// plays on from where it was when the window comes back.
void SimulationWindow::hideEvent(QHideEvent* event) {
    place_.remember(this);
    stopFrames();
    QWidget::hideEvent(event);
}

void SimulationWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showMoment();
}
