#include "gui/colours_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/colour_settings.h"
#include "core/main_state.h"
#include "platform/application.h"
#include "platform/colour_dialog.h"
#include "platform/swatch.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"

namespace {

// The designed sizes, before scaling with the font: rows of buttons 25 high, one every 32
// pixels; colour buttons 161 wide with a swatch 17 wide, Ok and Cancel 90 wide.
constexpr int kRowHeight = 25;
constexpr int kRowPitch = 32;
constexpr int kColourButtonWidth = 161;
constexpr int kSwatchWidth = 17;
constexpr int kAnswerButtonWidth = 90;

// Screen readers see the Colours window as a window of its own (a plain top-level widget would
// be announced as a mere panel).
QAccessibleInterface* coloursWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("ColoursWindow") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Two parts side by side that share one column of pixels, the second drawn over the first's
// last one: the grid's middle column is that shared pixel.
void shareOnePixel(QGridLayout* grid, int firstWidth, int secondWidth) {
    grid->setColumnMinimumWidth(0, firstWidth - 1);
    grid->setColumnMinimumWidth(1, 1);
    grid->setColumnMinimumWidth(2, secondWidth - 1);
}

int widestCaption(std::initializer_list<const QPushButton*> buttons) {
    int widest = 0;
    for (const QPushButton* button : buttons) widest = std::max(widest, button->sizeHint().width());
    return widest;
}

}  // namespace

ColoursWindow::ColoursWindow() {
    static const bool accessible = (QAccessible::installFactory(coloursWindowAccessible), true);
    (void)accessible;
    setObjectName("Form2");
    setWindowTitle(tr("Colours"));
    // A title bar without window menu, minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    useButtonFaceBackground();

    // Created in tab order; each swatch after its button, which it is drawn over.
    gridButton = addButton("Button2", tr("Stringgrids"));
    carsButton = addButton("Button3", tr("Cars"));
    peopleButton = addButton("Button4", tr("People"));
    okButton = addButton("Button5", tr("Ok"));
    cancelButton = addButton("Button6", tr("Cancel"));
    gridSwatch = addSwatch("Shape1", tr("Grid colour"));
    carsSwatch = addSwatch("Shape2", tr("Cars colour"));
    peopleSwatch = addSwatch("Shape3", tr("People colour"));
    colourDialog = std::make_unique<ColourDialog>();
    buildLayout();
    applyFont(defaultWindowFont(this));

    connect(gridButton, &QPushButton::clicked, this,
            guarded(this, &ColoursWindow::onChooseGridColour));
    connect(carsButton, &QPushButton::clicked, this,
            guarded(this, &ColoursWindow::onChooseCarsColour));
    connect(peopleButton, &QPushButton::clicked, this,
            guarded(this, &ColoursWindow::onChoosePeopleColour));
    connect(okButton, &QPushButton::clicked, this, guarded(this, &ColoursWindow::onOk));
    connect(cancelButton, &QPushButton::clicked, this, guarded(this, &ColoursWindow::onCancel));
}

ColoursWindow::~ColoursWindow() = default;

QPushButton* ColoursWindow::addButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Enter presses the focused button; no button is the window's default, and Escape does
    // nothing (a plain window has no cancel button).
    button->setAutoDefault(true);
    return button;
}

Swatch* ColoursWindow::addSwatch(const char* name, const QString& spokenName) {
    auto* swatch = new Swatch(this);
    swatch->setObjectName(name);
    swatch->setAccessibleName(spokenName);
    return swatch;
}

// Three rows of a colour button with its swatch, then Ok and Cancel, from the window's top left
// corner; the room the window has beyond them stays empty. Each swatch overlaps its button's
// last pixel, and Cancel Ok's, as designed.
void ColoursWindow::buildLayout() {
    const std::array<std::pair<QWidget*, QWidget*>, 4> rowParts = {
        {{gridButton, gridSwatch}, {carsButton, carsSwatch}, {peopleButton, peopleSwatch}, {okButton, cancelButton}}};
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    rows_->setSizeConstraint(QLayout::SetNoConstraint);  // the window's size is fitToContents'
    for (std::size_t row = 0; row < rowParts.size(); ++row) {
        if (row > 0) {
            rowGaps_[row - 1] = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            rows_->addSpacerItem(rowGaps_[row - 1]);
        }
        auto* grid = new QGridLayout;
        grid->setSpacing(0);
        grid->addWidget(rowParts[row].first, 0, 0, 1, 2);
        grid->addWidget(rowParts[row].second, 0, 1, 1, 2);
        rows_->addLayout(grid);
        rows_->setAlignment(grid, Qt::AlignLeft);
        rowLayouts_[row] = grid;
    }
    rows_->addStretch(1);
}

// The designed sizes scaled with the font, the buttons wider where a caption needs it. The rows
// keep their designed pitch, scaled and cut to whole pixels like every other designed length,
// so the gaps between them come out 6 or 7 pixels at 12/13 of the designed font.
void ColoursWindow::sizeParts() {
    const int rowHeight = scaled(kRowHeight, scale_);
    for (std::size_t gap = 0; gap < rowGaps_.size(); ++gap) {
        const int top = scaled(kRowPitch * static_cast<int>(gap), scale_);
        const int next = scaled(kRowPitch * static_cast<int>(gap + 1), scale_);
        rowGaps_[gap]->changeSize(0, next - top - rowHeight, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed);
    }
    for (QWidget* part : std::initializer_list<QWidget*>{gridButton, carsButton, peopleButton, okButton,
                                                         cancelButton, gridSwatch, carsSwatch, peopleSwatch})
        part->setMinimumHeight(rowHeight);
    const int colourWidth = std::max(scaled(kColourButtonWidth, scale_),
                                     widestCaption({gridButton, carsButton, peopleButton}));
    for (std::size_t row = 0; row < 3; ++row)
        shareOnePixel(rowLayouts_[row], colourWidth, scaled(kSwatchWidth, scale_));
    const int answerWidth =
        std::max(scaled(kAnswerButtonWidth, scale_), widestCaption({okButton, cancelButton}));
    shareOnePixel(rowLayouts_[3], answerWidth, answerWidth);
    rows_->invalidate();
    rows_->activate();
}

// The designed sizes follow the font's text height, as the main window's grid does, and the
// window follows its parts.
void ColoursWindow::applyFont(const QFont& font) {
    setFont(font);
    scale_ = fontScale(this->font());
    sizeParts();
    fitToContents(frameOf(this));
}

// The designed outer size scaled with the parts, grown where the parts need more.
void ColoursWindow::fitToContents(QMargins frame) {
    setFixedSize(holdingSize(QSize(kOuterWidth, kOuterHeight), frame, scale_, rows_->sizeHint(),
                             clientRoom(this, frame)));
}

void ColoursWindow::useButtonFaceBackground() {
    QPalette own = palette();
    own.setColor(QPalette::Window, resolveColour(clBtnFace, QApplication::palette()));
    setPalette(own);
    setAutoFillBackground(true);
}

// Each opening starts on the first button, whichever had the focus when the window last closed.
void ColoursWindow::open(ColourSlots& colourSlots) {
    slots_ = &colourSlots;
    snapshotColours(colourSlots, savedColours_);
    showSwatches();
    show();
    gridButton->setFocus();
}

void ColoursWindow::onChooseGridColour() {
    chooseColour(ColourSlot::Grid, tr("Colour of the grid"));
}
void ColoursWindow::onChooseCarsColour() {
    chooseColour(ColourSlot::Cars, tr("Colour of cars"));
}
void ColoursWindow::onChoosePeopleColour() {
    chooseColour(ColourSlot::People, tr("Colour of people"));
}

void ColoursWindow::chooseColour(ColourSlot slot, const QString& title) {
    if (colourDialog->exec(title)) (*slots_)[slot] = colourDialog->colour();
    showSwatches();
}

void ColoursWindow::onOk() { dismiss(); }

// The swatches keep the chosen colours until the next opening repaints them.
void ColoursWindow::onCancel() {
    restoreColours(*slots_, savedColours_);
    dismiss();
}

void ColoursWindow::dismiss() {
    hide();
    emit dismissed();
}

// The window has no close button, but the window system can still ask it to close (its keyboard
// command for closing a window). Only hiding it would leave no window of the program shown, so
// the request is treated as Cancel.
void ColoursWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isVisible()) onCancel();
}

// Centred on the screen the first time; later showings keep the place it last had. The size is
// the outer size, frame included: the client area is what the frame leaves of it.
void ColoursWindow::showEvent(QShowEvent* event) {
    const bool firstTime = !placed_;
    if (firstTime) centreOnScreen(this);
    placed_ = true;
    QWidget::showEvent(event);
    whenFramed(this, [this, firstTime](QMargins frame) {
        fitToContents(frame);
        if (firstTime && !frame.isNull()) centreOnScreen(this);
    });
}

// The button-face background follows the system colour scheme.
void ColoursWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) useButtonFaceBackground();
    QWidget::changeEvent(event);
}

// Puts slots 1 to 3 on gridSwatch to peopleSwatch.
void ColoursWindow::showSwatches() {
    gridSwatch->setBrushColor((*slots_)[ColourSlot::Grid]);
    carsSwatch->setBrushColor((*slots_)[ColourSlot::Cars]);
    peopleSwatch->setBrushColor((*slots_)[ColourSlot::People]);
}
