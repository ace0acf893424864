// The day's count sheet: one page with a title, where and when the day was counted, the
// simulation file's name, a table of the 24 hours with their clock times, totals and shares, the
// morning, afternoon and day's peaks, the notes, the day's bar chart and when it was printed. One
// function paints it onto any paint device: a printer, a PDF writer, the preview or an image.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/day_details.h"
#include "core/main_state.h"

class LaidOutTexts;
class QPaintDevice;
class QPainter;

struct CountSheet {
    HourTable table;
    QColor cars;
    QColor people;
    QString fileName;  // shown as given; the empty text shows no file line
    QDateTime printedAt;
    // What the person who counted tells about the count. An empty site or direction keeps its
    // label, with room to write it in by hand; empty notes show nothing.
    QString site;
    QDate countDate;
    QString direction;
    QString notes;  // may hold several lines
};

// Puts the day's details on the sheet: the site, the count date (none unless it is a date as
// YYYY-MM-DD), the direction and the notes, from UTF-8.
void takeDetails(CountSheet& sheet, const DayDetails& details);

// Whether the sheet fits the device's page (a printer's page within its margins) at a readable
// size of its texts.
bool countSheetFits(QPaintDevice& device, const CountSheet& sheet);

// What a page too small for the sheet says instead, and what the program tells when it refuses
// to print or save such a page.
QString countSheetNoRoomText();

// Paints the sheet on white paper filling the device's page. The texts are in the sheet's own
// font at 10 points, made smaller only when the page is too small to hold them. On a page too
// small even then, the page shows countSheetNoRoomText instead, and the result is false. False
// too when the device would not start painting, as when a printer cannot start the job.
bool paintCountSheet(QPaintDevice& device, const CountSheet& sheet);
// The same with a painter already painting on the device, on its current page: a document of
// many sheets paints one on each page, all with the same `laidOut`, which keeps the texts the
// sheets share laid out from one sheet to the next. False when the page is too small for the
// sheet.
bool paintCountSheet(QPainter& painter, const CountSheet& sheet, LaidOutTexts& laidOut);
