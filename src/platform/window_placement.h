// Window geometry the way the program's windows want it: an outer size (frame included) and
// centring on the screen the first time a window is shown.
#pragma once

#include <QSize>

class QWidget;

// Shows the window with the given outer size, centred on its screen. The window manager adds
// its frame only once the window is mapped, so the size is corrected once the frame is known.
void ShowCentred(QWidget* window, QSize outerSize);

// A font of the platform's default sans-serif family, 11 pixels high at 96 dots per inch,
// scaled to the screen's density.
class QFont;
QFont DefaultWindowFont(const QWidget* window);

// The ratio by which designed positions and sizes are scaled for the font actually used
// (designed for text 13 pixels high).
double FontScale(const QFont& font);
