// Window geometry the way the program's windows want it: an outer size (frame included),
// centring on the screen the first time a window is shown, and where a dialog goes on the screen.
#pragma once

#include <QMargins>
#include <QRect>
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

// Shows the window centred on its screen. `fit` sizes the window for a frame of the given margins:
// it is called with empty margins before the window is shown, and again with the frame's once the
// window manager has framed it; the window is centred again then.
void ShowCentred(QWidget* window, const std::function<void(QMargins frame)>& fit);

// Moves the window, frame included, back inside its screen's available area where it reaches
// out of it (as far as it fits there).
void KeepOnScreen(QWidget* window);

// The frame margins of a shown window; empty while it has none (or before it is shown).
QMargins FrameOf(const QWidget* window);

// The room a window's client area may take: its screen's available area less the frame.
QSize ClientRoom(const QWidget* window, QMargins frame);

// The windows' font, 11 pixels high at 96 dots per inch (8 points), scaled to the screen's
// density: "Microsoft Sans Serif" on Windows (Tahoma, else the dialog font, where it is
// missing), "Liberation Sans" elsewhere (the platform's default sans-serif family where it is
// missing).
class QFont;
QFont DefaultWindowFont(const QWidget* window);

// The ratio by which designed positions and sizes are scaled for the font actually used
// (designed for text 13 pixels high).
double FontScale(const QFont& font);

// A designed length, position or size scaled by that ratio (cut to whole pixels).
int Scaled(int designed, double scale);
QSize Scaled(QSize designed, double scale);
QRect Scaled(const QRect& designed, double scale);

// The client size of a window designed with the given outer size, whose controls are scaled by
// `scale`: the designed client area (the outer size less the frame) scaled alike, so that the
// designed size stays exact at a ratio of 1, grown where the controls reach beyond it (they end
// at `contents`), and kept within `room`.
QSize HoldingSize(QSize designedOuter, QMargins frame, double scale, QSize contents, QSize room);
