// Reading a PDF back with Debian's poppler-utils: its page count and size, its text, its first
// page as an image.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "hang_limit.h"

// What a poppler tool writes to its standard output; empty when it could not run.
inline QByteArray RunPoppler(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(kHangLimitMs) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

// The value of one "Name: value" line of pdfinfo.
inline QString PdfInfo(const QString& pdf, const QString& name) {
    const QString info = QString::fromUtf8(RunPoppler("pdfinfo", {pdf}));
    const QRegularExpression line("^" + QRegularExpression::escape(name) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// The words of the PDF's text, in reading order.
inline QStringList PdfWords(const QString& pdf) {
    return QString::fromUtf8(RunPoppler("pdftotext", {"-layout", pdf, "-"}))
        .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

inline QString PdfText(const QString& pdf) {
    return QString::fromUtf8(RunPoppler("pdftotext", {pdf, "-"}));
}

// The first page at the given resolution.
inline QImage PdfPageImage(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    RunPoppler("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", "-png",
                            pdf, stem});
    return QImage(stem + ".png");
}
