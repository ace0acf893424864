// The grid's range commands while no editor is open: Copy puts the selected range on the
// clipboard as tab-separated text and beside it as an HTML table (which spreadsheets paste cell
// for cell without their text-import dialog), Paste writes the clipboard's tab-separated text into
// the cells from the current cell rightwards and downwards (or, for a whole day turned on its side
// or in the grid's own layout, into the grid's columns from the first; counts in thousands as
// their plain numbers, paste_placement.h), Delete clears the selected range, Cut copies it and
// then clears it, Select All selects every data cell.
// They come from the usual keys and from the cell menu of a right press (or the Menu key); none of
// them raises the click event, so pasted texts are checked at the next click, move or Save like
// typed ones. Given a history (setUndoStack), the grid also undoes and redoes with the usual keys
// and from the top of its cell menu. While the editor is open these keys are the editor's own.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "platform/application.h"
#include "platform/cell_ranges.h"
#include "platform/clipboard_keys.h"
#include "platform/grid_model.h"
#include "platform/string_grid.h"

namespace {

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Ctrl+Y and Ctrl+Shift+Z redo on every platform, whatever its own redo key is.
QList<QKeySequence> redoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}

bool isRedoKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Redo) ||
           redoKeys().contains(QKeySequence(event->keyCombination()));
}

}  // namespace

bool StringGrid::handleRangeKey(const QKeyEvent* event) {
    if (isCopyKey(event)) {
        copyRange();
    } else if (isPasteKey(event)) {
        pasteAtCurrent();
    } else if (isCutKey(event)) {
        cutRange();
    } else if (event->matches(QKeySequence::Delete)) {
        deleteRange();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAllCells();
    } else {
        return false;
    }
    return true;
}

bool StringGrid::handleHistoryKey(const QKeyEvent* event) {
    if (!undoStack_) return false;
    if (event->matches(QKeySequence::Undo)) {
        undoStack_->undo();
    } else if (isRedoKey(event)) {
        undoStack_->redo();
    } else {
        return false;
    }
    return true;
}

void StringGrid::copyRange() const {
    const CellReader read = [this](int col, int row) { return cellString(col, row); };
    auto* data = new QMimeData;
    data->setText(copiedTextOf(selection(), read));
    data->setHtml(copiedHtml(selection(), read));
    QGuiApplication::clipboard()->setMimeData(data);
}

// What falls outside the grid is left out, and cellsNotPasted says how much once the paste is
// made. The pasted range becomes the selected range, with its top left cell (where a paste from
// the current cell starts) the current cell. The cells pasted are one change of the model's. A
// paste too large for the memory left is reported in the failure box and writes nothing.
void StringGrid::pasteAtCurrent() {
    std::size_t notPasted = 0;
    Application::guard([&] {
        std::vector<GridModel::CellText> cells;
        const CellWriter collect = [&](int col, int row, const QString& text) {
            cells.push_back({modelIndex(col, row), text});
        };
        const QRect dataCells(QPoint(kFixedCols, kFixedRows),
                              QPoint(colCount() - 1, rowCount() - 1));
        const PastedRange pasted = pasteText(clipboardText(), current(), dataCells, collect);
        if (pasted.range.isEmpty()) return;
        gridModel()->pasteCells(std::move(cells));
        selectRange(pasted.range);
        notPasted = pasted.notPasted;
    });
    if (notPasted > 0) emit cellsNotPasted(static_cast<qsizetype>(notPasted));
}

void StringGrid::cutRange() {
    copyRange();
    clearRange(GridModel::Clearing::Cut);
}

void StringGrid::deleteRange() { clearRange(GridModel::Clearing::Delete); }

// The selected data cells, cleared as one change of the model's; the range stays selected.
void StringGrid::clearRange(GridModel::Clearing why) {
    const QRect range = selection();
    QModelIndexList indexes;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int col = range.left(); col <= range.right(); ++col) indexes << modelIndex(col, row);
    }
    gridModel()->clearCells(indexes, why);
}

void StringGrid::selectAllCells() {
    selection_.selectAll();
    showSelection();
}

// A right press on a data cell (not on the open editor, which has its own menu) or the Menu key.
// The press itself stays without effect: the current cell and the range do not move.
void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        if (!isDataCell(cellAt(event->pos()))) {
            event->ignore();
            return;
        }
        showCellMenu(event->globalPos());
    } else {
        const QRect cell = cellRect(col(), row());
        showCellMenu(viewport()->mapToGlobal(cell.isEmpty() ? QPoint() : cell.center()));
    }
    event->accept();
}

// The menu is made for each showing and deletes itself when closed, so that its actions (and
// their shortcut texts) are no part of the window's own commands.
void StringGrid::showCellMenu(const QPoint& globalPos) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("cellMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString& caption, QKeySequence::StandardKey key, bool enabled,
                         auto command) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    const bool editing = editorOpen();
    if (undoStack_) addHistoryItems(menu, !editing);
    add(tr("Cut"), QKeySequence::Cut, !editing, &StringGrid::cutRange);
    add(tr("Copy"), QKeySequence::Copy, !editing, &StringGrid::copyRange);
    add(tr("Paste"), QKeySequence::Paste, !editing && !clipboardText().isEmpty(),
        &StringGrid::pasteAtCurrent);
    add(tr("Delete"), QKeySequence::Delete, !editing, &StringGrid::deleteRange);
    add(tr("Select All"), QKeySequence::SelectAll, !editing,
        &StringGrid::selectAllCells);
    menu->popup(globalPos);
}

// Undo and Redo with the step's name ("Undo Clear"), enabled when there is a step to undo or
// redo and no editor is open.
void StringGrid::addHistoryItems(QMenu* menu, bool enabled) {
    QAction* undo = undoStack_->createUndoAction(menu);
    undo->setObjectName(QStringLiteral("cellMenuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_->createRedoAction(menu);
    redo->setObjectName(QStringLiteral("cellMenuRedo"));
    redo->setShortcuts(redoKeys());
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        if (!enabled) action->setEnabled(false);
        menu->addAction(action);
    }
    menu->addSeparator();
}
