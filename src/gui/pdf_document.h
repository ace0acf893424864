// PDFs made in memory, so that the program's own save can write them to the disk whole: the
// window's "Save as PDF..." and the command line's print and report alike. Qt Gui alone.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPaintDevice;
class QPdfWriter;

// The PDF that `paint` paints on pages of `layout` (a new page with the writer's newPage()),
// titled `title` and made by `creator`; empty when `paint` gives false.
QByteArray paintedPdf(const QPageLayout& layout, const QString& title,
                      const std::function<bool(QPdfWriter&)>& paint,
                      const QString& creator = QStringLiteral("Traffic Counts"));

// Runs `measure` on a PDF page of `layout` without making a PDF, for what depends on the page's
// size in its own units (whether a sheet fits it).
bool onPdfPage(const QPageLayout& layout, const std::function<bool(QPaintDevice&)>& measure);
