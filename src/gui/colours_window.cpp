#include "gui/colours_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/colour_settings.h"
#include "core/main_state.h"
#include "platform/application.h"
#include "platform/colour_dialog.h"
#include "platform/swatch.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"

namespace {

constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 25;
constexpr int kSmallButtonWidth = 90;
constexpr int kSwatchLeft = 160;
constexpr int kSwatchWidth = 17;

// Screen readers see the Colours window as a window of its own (a plain top-level widget would
// be announced as a mere panel).
QAccessibleInterface* ColoursWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("TForm2") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

TForm2::TForm2() {
    static const bool accessible = (QAccessible::installFactory(ColoursWindowAccessible), true);
    (void)accessible;
    setObjectName("Form2");
    setWindowTitle("Colours");
    // A title bar without window menu, minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    UseButtonFaceBackground();

    // Created in tab order.
    Button2 = AddButton("Button2", "Stringgrids", 0, 0, kButtonWidth);
    Button3 = AddButton("Button3", "Cars", 0, 32, kButtonWidth);
    Button4 = AddButton("Button4", "People", 0, 64, kButtonWidth);
    Button5 = AddButton("Button5", "Ok", 0, 96, kSmallButtonWidth);
    Button6 = AddButton("Button6", "Cancel", 89, 96, kSmallButtonWidth);
    // The swatches overlap their buttons' last pixel column and lie above them.
    Shape1 = AddSwatch("Shape1", "Grid colour", 0);
    Shape2 = AddSwatch("Shape2", "Cars colour", 32);
    Shape3 = AddSwatch("Shape3", "People colour", 64);
    ColorDialog = std::make_unique<TColorDialog>();
    ApplyFont(DefaultWindowFont(this));

    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm2::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm2::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TForm2::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Guarded(this, &TForm2::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Guarded(this, &TForm2::Button6Click));
}

TForm2::~TForm2() = default;

QPushButton* TForm2::AddButton(const char* name, const char* caption, int left, int top,
                               int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    designed_.push_back({button, QRect(left, top, width, kButtonHeight)});
    // Enter presses the focused button; no button is the window's default, and Escape does
    // nothing (a plain window has no cancel button).
    button->setAutoDefault(true);
    return button;
}

TShape* TForm2::AddSwatch(const char* name, const char* spokenName, int top) {
    auto* swatch = new TShape(this);
    swatch->setObjectName(name);
    swatch->setAccessibleName(spokenName);
    designed_.push_back({swatch, QRect(kSwatchLeft, top, kSwatchWidth, kButtonHeight)});
    return swatch;
}

// Designed positions and sizes follow the font's text height, as the main window's grid does,
// and the window follows its parts.
void TForm2::ApplyFont(const QFont& font) {
    setFont(font);
    scale_ = FontScale(this->font());
    for (const auto& [part, designed] : designed_) part->setGeometry(Scaled(designed, scale_));
    FitToContents(FrameOf(this));
}

// The designed outer size scaled with the parts, grown where a part would reach out of it.
void TForm2::FitToContents(QMargins frame) {
    QRect parts;
    for (const auto& entry : designed_) parts |= entry.first->geometry();
    const QSize contents(parts.right() + 1, parts.bottom() + 1);
    setFixedSize(HoldingSize(QSize(kOuterWidth, kOuterHeight), frame, scale_, contents,
                             ClientRoom(this, frame)));
}

void TForm2::UseButtonFaceBackground() {
    QPalette own = palette();
    own.setColor(QPalette::Window, ResolveColour(clBtnFace, QApplication::palette()));
    setPalette(own);
    setAutoFillBackground(true);
}

void TForm2::Open(ColourSlots& colourSlots) {
    slots_ = &colourSlots;
    SnapshotColours(colourSlots, savedColours_);
    ShowSwatches();
    show();
}

void TForm2::Button2Click() { ChooseColour(1); }
void TForm2::Button3Click() { ChooseColour(2); }
void TForm2::Button4Click() { ChooseColour(3); }

void TForm2::ChooseColour(int slot) {
    if (ColorDialog->Execute()) (*slots_)[slot] = ColorDialog->Color();
    ShowSwatches();
}

void TForm2::Button5Click() { Dismiss(); }

// The swatches keep the chosen colours until the next opening repaints them.
void TForm2::Button6Click() {
    RestoreColours(*slots_, savedColours_);
    Dismiss();
}

void TForm2::Dismiss() {
    hide();
    emit dismissed();
}

// The window has no close button, but the window system can still ask it to close (its keyboard
// command for closing a window). Only hiding it would leave no window of the program shown, so
// the request is treated as Cancel.
void TForm2::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isVisible()) Button6Click();
}

// Centred on the screen the first time; later showings keep the place it last had. The size is
// the outer size, frame included: the client area is what the frame leaves of it.
void TForm2::showEvent(QShowEvent* event) {
    const bool firstTime = !placed_;
    if (firstTime) CentreOnScreen(this);
    placed_ = true;
    QWidget::showEvent(event);
    WhenFramed(this, [this, firstTime](QMargins frame) {
        FitToContents(frame);
        if (firstTime && !frame.isNull()) CentreOnScreen(this);
    });
}

// The button-face background follows the system colour scheme.
void TForm2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) UseButtonFaceBackground();
    QWidget::changeEvent(event);
}

// Puts slots 1 to 3 on Shape1 to Shape3.
void TForm2::ShowSwatches() {
    Shape1->setBrushColor((*slots_)[1]);
    Shape2->setBrushColor((*slots_)[2]);
    Shape3->setBrushColor((*slots_)[3]);
}
