// A whole document pasted into one cell by mistake: how long the window takes to answer after
// the paste (with the repaint that shows it), after the pointer comes to rest on the cell (the
// tooltip) and after the cell's editor opens (with its first paint); and how much memory the
// process holds then. The plain Qt twins do the same with Qt's own widgets: a line edit given the
// text with the caret at its end, as F2 opens the editor, and a rich-text tooltip of the text. Runs
// on the offscreen platform unless another is set.
//
//   traffic_large_paste_bench --benchmark_filter=Ours/.*/4
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <fstream>
#include <string>

#include "day_cells.h"
#include "gui/main_window.h"
#include "main_window_bench.h"
#include "platform/string_grid.h"
#include "user_input.h"

namespace {

// One line of words, `mib` MiB long, as a document without line ends would be.
QString document(int mib) {
    const QString words = QStringLiteral("Counts of the day, as a long document says them. ");
    QString text;
    text.reserve(qsizetype{mib} << 20);
    while (text.size() + words.size() <= (qsizetype{mib} << 20)) text += words;
    return text;
}

// The memory the process holds now, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1 << 20);
}

void showTip(QWidget* viewport, const QRect& cell) {
    QHelpEvent hover(QEvent::ToolTip, cell.center(), viewport->mapToGlobal(cell.center()));
    QApplication::sendEvent(viewport, &hover);
}

// Each step starts from a grid whose cell (1, 1) holds nothing (the paste), or the document as a
// paste leaves it (the tooltip, the editor), with the document on the clipboard; only the step
// itself is timed.
void step(benchmark::State& state, MainWindow* window, int what) {
    StringGrid* grid = window->grid();
    const QString text = document(static_cast<int>(state.range(0)));
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        QToolTip::hideText();
        if (grid->editorOpen()) pressKey(grid, Qt::Key_Escape);
        grid->setCurrentCell(1, 1);
        if (what == 0) {
            writeDayCell(window->state().day, 1, 1, QString());
        } else {
            grid->gridModel()->pasteCells({{grid->modelIndex(1, 1), text}});
        }
        grid->setFocus();
        grid->viewport()->repaint();
        state.ResumeTiming();
        if (what == 0) {
            pressKey(grid, Qt::Key_V, Qt::ControlModifier);
            grid->viewport()->repaint();
        } else if (what == 1) {
            showTip(grid->viewport(), grid->cellRect(1, 1));
        } else {
            pressKey(grid, Qt::Key_F2);
            grid->editor()->repaint();
        }
    }
    if (grid->cellString(1, 1).size() != text.size()) state.SkipWithError("the cell lost text");
    state.counters["resident_MiB"] = residentMiB();
    state.counters["text_MiB"] = static_cast<double>(text.size()) * 2 / (1 << 20);
}

void oursPaste(benchmark::State& state, MainWindow* window) { step(state, window, 0); }
void oursHover(benchmark::State& state, MainWindow* window) { step(state, window, 1); }
void oursOpenEditor(benchmark::State& state, MainWindow* window) { step(state, window, 2); }

void qtLineEdit(benchmark::State& state, QLineEdit* edit) {
    const QString text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        edit->clear();
        state.ResumeTiming();
        edit->setText(text);
        edit->end(false);
        edit->repaint();
    }
    state.counters["resident_MiB"] = residentMiB();
}

void qtToolTip(benchmark::State& state, QWidget* widget) {
    const QString text = document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QToolTip::hideText();
        state.ResumeTiming();
        QToolTip::showText(widget->mapToGlobal(QPoint(5, 5)),
                           Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), widget);
    }
    state.counters["resident_MiB"] = residentMiB();
}

}  // namespace

int main(int argc, char** argv) {
    return runOnMainWindow(argc, argv, [](MainWindow& window) {
        QLineEdit edit;
        edit.show();
        if (!QTest::qWaitForWindowExposed(&edit)) return false;
        // Qt's own widgets take seconds from a few MiB on, so they are run on the small sizes.
        const auto sizes = [](benchmark::internal::Benchmark* b, bool large) {
            b->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);
            if (large) b->Arg(10)->Arg(100);
        };
        sizes(benchmark::RegisterBenchmark("Ours/Paste", oursPaste, &window), true);
        sizes(benchmark::RegisterBenchmark("Ours/Hover", oursHover, &window), true);
        sizes(benchmark::RegisterBenchmark("Ours/OpenEditor", oursOpenEditor, &window), true);
        sizes(benchmark::RegisterBenchmark("Qt/LineEditSetText", qtLineEdit, &edit), false);
        sizes(benchmark::RegisterBenchmark("Qt/RichTextToolTip", qtToolTip, &edit), false);
        benchmark::RunSpecifiedBenchmarks();
        return true;
    });
}
