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
void whenFramed(QWidget* window, const std::function<void(QMargins)>& framed);

// Moves the window, frame included, to the centre of its screen.
void centreOnScreen(QWidget* window);

// Moves the window, frame included, to the middle across the active window's screen, its top a
// third of the way down the height the window leaves free.
void placeOnActiveScreen(QWidget* window);

// Shows the window centred on its screen. `fit` sizes the window for a frame of the given margins:
// it is called with empty margins before the window is shown, and again with the frame's once the
// window manager has framed it; the window is centred again then.
void showCentred(QWidget* window, const std::function<void(QMargins frame)>& fit);

// Moves the window, frame included, back inside its screen's available area where it reaches
// out of it (as far as it fits there).
void keepOnScreen(QWidget* window);

// Where a window was when it was last hidden during the run, to show it there again: the place
// of its frame, where the user may have moved it. (A dialog shown again would otherwise be placed
// afresh over its parent, and on some window managers creep down by its title bar each time.)
class RememberedPlace {
public:
    // Called as the window is hidden.
    void remember(const QWidget* window);
    // Moves the hidden window to where it was, kept within its screen; false, and the window
    // left as it is, when it has not been hidden before.
    bool putBack(QWidget* window) const;

private:
    QPoint place_;
    bool known_ = false;
};

// The frame margins of a shown window; empty while it has none (or before it is shown).
QMargins frameOf(const QWidget* window);

// The room a window's client area may take: its screen's available area less the frame.
QSize clientRoom(const QWidget* window, QMargins frame);

// The windows' font, 11 pixels high at 96 dots per inch (8 points), scaled to the screen's
// density: "Microsoft Sans Serif" on Windows (Tahoma, else the dialog font, where it is
// missing), "Liberation Sans" elsewhere (the platform's default sans-serif family where it is
// missing).
class QFont;
QFont defaultWindowFont(const QWidget* window);

// The ratio by which designed positions and sizes are scaled for the font actually used
// (designed for text 13 pixels high).
double fontScale(const QFont& font);

// A designed length, position or size scaled by that ratio (cut to whole pixels).
int scaled(int designed, double scale);
QSize scaled(QSize designed, double scale);
QRect scaled(const QRect& designed, double scale);

// The client size of a window designed with the given outer size, whose controls are scaled by
// `scale`: the designed client area (the outer size less the frame) scaled alike, so that the
// designed size stays exact at a ratio of 1, grown where the controls reach beyond it (they end
// at `contents`), and kept within `room`.
QSize holdingSize(QSize designedOuter, QMargins frame, double scale, QSize contents, QSize room);

// Where a window goes so that another one, `keep` (its outer rectangle), stays in view, both
// within `area`: the window's outer rectangle, and where keep's top left corner is to go.
struct ClearPlacement {
    QRect window;
    QPoint keepTopLeft;
};

// A window of outer size `preferred`, or down to `minimum` where that is all the room there is:
// below `keep` where it fits whole there, else beside it (right, then left); else below it with
// keep moved up as far as that needs (to the area's top at most), taking the height left there;
// else beside it, narrower; and where even the minimum has no room, at the minimum size at the
// area's bottom, over keep's lower part.
ClearPlacement placeClearOf(const QRect& keep, QSize preferred, QSize minimum, const QRect& area);

// Shows `window` where placeClearOf puts it on the screen of `keep`, another shown window,
// moving keep up where that needs. The sizes are of the window's client area; until the window
// manager has framed `window`, its frame is taken to be keep's.
void showClearOf(QWidget* window, QWidget* keep, QSize preferredClient, QSize minimumClient);
