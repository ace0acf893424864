// The real program, started as the Windows smoke test starts it under Wine, reporting how its
// windows come out on that screen: the font and, when the user chooses Exit (after typing counts
// into the grid through the keyboard), the main window's size, whether every count in view is
// drawn whole at the font's size, and how readable a tooltip is. One fact a line, "name: value";
// a line starting with "FAIL" is a failed check. The program has no such hooks itself.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <cstdio>

#include "drawn_texts.h"
#include "grid_reading.h"
#include "gui/program.h"
#include "platform/window_placement.h"

namespace {

void report(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void reportFont(const QWidget* window) {
    const QFont font = window->font();
    const QFontMetrics metrics(font);
    // The text height the windows are laid out by (fontScale's).
    report(QStringLiteral("font: %1, %2 px, text height %3, \"999\" %4 px")
               .arg(QFontInfo(font).family())
               .arg(QFontInfo(font).pixelSize())
               .arg(qRound(fontScale(font) * 13))
               .arg(metrics.horizontalAdvance(QStringLiteral("999"))));
    report(QStringLiteral("screen: %1 dpi, device pixel ratio %2")
               .arg(window->screen()->logicalDotsPerInch())
               .arg(window->devicePixelRatio()));
}

// Every count wholly in view is drawn whole at the font's size.
void reportCounts(QAbstractScrollArea* grid) {
    const QFont font = grid->viewport()->font();
    const QImage grab = grid->viewport()->grab().toImage();
    int counts = 0;
    int whole = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int hour = 1; hour <= 24; ++hour) {
            const QString text = grid_reading::cellText(grid, hour, row);
            if (!grid_reading::whollyInView(grid, hour, row) || text.isEmpty()) continue;
            ++counts;
            const QRect cell = grid_reading::cellRect(grid, hour, row);
            if (drawn_texts::wholeTextInset(grab, cell, font, text, drawn_texts::textPens(grid))) {
                ++whole;
            } else {
                report(QStringLiteral("FAIL: \"%1\" in hour %2, row %3 is not drawn whole at the "
                                      "font's size (its cell is %4 px wide)")
                           .arg(text)
                           .arg(hour)
                           .arg(row)
                           .arg(cell.width()));
            }
        }
    }
    report(QStringLiteral("cell: \"%1\" and \"%2\" in hour 1, hour columns %3 px")
               .arg(grid_reading::cellText(grid, 1, 1), grid_reading::cellText(grid, 1, 2))
               .arg(grid_reading::cellRect(grid, 1, 1).width()));
    report(QStringLiteral("counts drawn whole: %1 of %2").arg(whole).arg(counts));
}

// A tooltip as the grid shows one for a text too wide for its cell: its text against its
// background.
void reportTooltip(QAbstractScrollArea* grid) {
    QToolTip::showText(grid->viewport()->mapToGlobal(QPoint(10, 10)),
                       QStringLiteral("12345678901 Letters"), grid->viewport());
    QWidget* tip = drawn_texts::shownTip();
    if (!tip) {
        report(QStringLiteral("FAIL: no tooltip shown"));
        return;
    }
    const int contrast = drawn_texts::textContrast(tip->grab().toImage());
    report(QStringLiteral("tooltip: the text's luminance differs from the background's by %1")
               .arg(contrast));
    if (contrast < drawn_texts::kReadableContrast)
        report(QStringLiteral("FAIL: the tooltip's text is hard to read"));
    QToolTip::hideText();
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram(argc, argv, [](QWidget* shown) {
        reportFont(shown);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, shown, [shown] {
            // The main window's size on the screen, frame included, once it has settled.
            const QSize frame = shown->frameGeometry().size();
            const qreal ratio = shown->devicePixelRatio();
            report(QStringLiteral("window: %1 x %2 pixels")
                       .arg(qRound(frame.width() * ratio))
                       .arg(qRound(frame.height() * ratio)));
            QAbstractScrollArea* grid = grid_reading::findGrid(shown);
            reportCounts(grid);
            reportTooltip(grid);
        });
    });
}
