// Window geometry the way the program's windows want it: an outer size (frame included),
// centring on the screen the first time a window is shown, and where a dialog goes on the screen.
#pragma once

#include <QMargins>
#include <QSize>
#include <functional>

class QWidget;

// Calls `framed` with the window's frame margins once the window manager has framed the shown
// window, or with empty margins when none does within half a second (no window manager, or the
// offscreen platform). Frame extents arrive some time after the window is mapped.
void WhenFramed(QWidget* window, const std::function<void(QMargins)>& framed);

// Moves the window, frame included, to the centre of its screen.
void CentreOnScreen(QWidget* window);

// Moves the window, frame included, to the middle across the active window's screen, its top a
// third of the way down the height the window leaves free.
void PlaceOnActiveScreen(QWidget* window);

// Shows the window with the given outer size, centred on its screen. The size and place are
// corrected once the frame is known.
void ShowCentred(QWidget* window, QSize outerSize);

// The windows' font, 11 pixels high at 96 dots per inch (8 points), scaled to the screen's
// density: "MS Sans Serif" on Windows (the dialog font where it is missing), the platform's
// default sans-serif family elsewhere.
class QFont;
QFont DefaultWindowFont(const QWidget* window);

// The ratio by which designed positions and sizes are scaled for the font actually used
// (designed for text 13 pixels high).
double FontScale(const QFont& font);
