// The day's count sheet: one page with a title, the simulation file's name, when it was printed,
// a table of the 24 hours with totals and shares, the peak hours and the day's bar chart. One
// function paints it onto any paint device: a printer, a PDF writer or an image.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include "core/main_state.h"

class QPaintDevice;
class QPainter;

struct CountSheet {
    HourTable Table;
    QColor Cars;
    QColor People;
    QString FileName;  // shown as given; the empty text shows no file line
    QDateTime PrintedAt;
};

// Paints the sheet on white paper filling the device's page (a printer's page within its
// margins). The texts are in the sheet's own font at 10 points, made smaller only when the page
// is too small to hold them. False when the device would not start painting, as when a printer
// cannot start the job.
bool PaintCountSheet(QPaintDevice& device, const CountSheet& sheet);
// The same with a painter already painting on the device, on its current page: a document of
// many sheets paints one on each page.
void PaintCountSheet(QPainter& painter, const CountSheet& sheet);
