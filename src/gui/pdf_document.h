// A one-page PDF made in memory, so that the program's own save can write it to the disk whole
// (the window's "Save as PDF..." and the command line alike).
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPaintDevice;

// The PDF that `paint` paints on a page of `layout`, titled `title`; empty when `paint` gives
// false.
QByteArray paintedPdf(const QPageLayout& layout, const QString& title,
                      const std::function<bool(QPaintDevice&)>& paint);

// Runs `measure` on a PDF page of `layout` without making a PDF, for what depends on the page's
// size in its own units (whether a sheet fits it).
bool onPdfPage(const QPageLayout& layout, const std::function<bool(QPaintDevice&)>& measure);
