// Reading a PDF back with Debian's poppler-utils: its page count and size, its text and where a
// word stands, its first page as an image.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "hang_limit.h"

// What a poppler tool writes to its standard output; empty when it could not run.
inline QByteArray runPoppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(kHangLimitMs) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

// The value of one "Name: value" line of pdfinfo.
inline QString pdfInfo(const QString& pdf, const QString& name) {
    const QString info = QString::fromUtf8(runPoppler("pdfinfo", {pdf}));
    const QRegularExpression line("^" + QRegularExpression::escape(name) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The words of the PDF's text, in reading order.
inline QStringList pdfWords(const QString& pdf) {
    return QString::fromUtf8(runPoppler("pdftotext", {"-layout", pdf, "-"}))
        .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

inline QString pdfText(const QString& pdf) {
    return QString::fromUtf8(runPoppler("pdftotext", {pdf, "-"}));
}

// The box of the first word `word` on the first page, in points from the page's top left; empty
// when there is none. A word turned a quarter round is higher than it is wide.
inline QRectF pdfWordBox(const QString& pdf, const QString& word) {
    const QString boxes =
        QString::fromUtf8(runPoppler("pdftotext", {"-bbox", "-l", "1", pdf, "-"}));
    const QRegularExpression line(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">" +
        QRegularExpression::escape(word) + "</word>");
    const QRegularExpressionMatch found = line.match(boxes);
    if (!found.hasMatch()) return {};
    return QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                  QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()));
}

// The first page at the given resolution.
inline QImage pdfPageImage(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    runPoppler("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png",
                            pdf, stem});
    return QImage(stem + ".png");
}
