// Tooltips whose text stands out from their background. Qt's Windows style takes a tooltip's text
// colour from the visual style's tooltip part when it polishes the tip, which can be a light grey
// on the tip's white (as under Wine's default theme): the tip then cannot be read. Once a tip is
// polished, its text is made black or white where its colour would not stand out.
#pragma once

class QApplication;

// Watches every tooltip the application shows from now on.
void keepToolTipsReadable(QApplication& app);
