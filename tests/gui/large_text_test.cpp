// A whole document pasted into a cell by mistake: the cell keeps it, the editor stands for all of
// it without holding it, and a paste the memory cannot take is reported and changes nothing.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <memory>

#include "day_cells.h"
#include "failing_allocations.h"
#include "gui/day_model.h"
#include "modal_answers.h"
#include "platform/cell_editor.h"
#include "platform/grid_model.h"
#include "platform/string_grid.h"
#include "user_input.h"
#include "waits.h"

namespace {

// A document of one line, longer than any editor lays out at once.
QString longDocument() { return QStringLiteral("Counts of the day. ").repeated(20000); }

}  // namespace

class LargeTextTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editorStandsForADocument();
    void deleteAfterF2ClearsADocumentForTyping();
    void aDocumentPastedIntoTheEditorIsKeptWhole_data();
    void aDocumentPastedIntoTheEditorIsKeptWhole();
    void aPasteBeyondTheMemoryLeavesTheGridAsItWas_data();
    void aPasteBeyondTheMemoryLeavesTheGridAsItWas();
    void aDocumentPaintsAsItsStart();
    void viewsGetAsMuchAsACellShows_data();
    void viewsGetAsMuchAsACellShows();

private:
    QString cell(int col) const { return grid_->cellString(col, 1); }
    CellEditor* editor() const { return grid_->editor(); }
    void write(int col, const QString& text) { writeDayCell(*day_, col, 1, text); }

    std::unique_ptr<DayDocument> day_;
    std::unique_ptr<DayModel> model_;
    std::unique_ptr<StringGrid> grid_;
};

void LargeTextTest::init() {
    day_ = std::make_unique<DayDocument>();
    model_ = std::make_unique<DayModel>(*day_, nullptr);
    grid_ = std::make_unique<StringGrid>();
    grid_->setModel(model_.get());
    grid_->resize(300, 100);
    for (int col = 1; col < 5; ++col) write(col, QString::number(col));
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get(), kHangLimitMs));
    grid_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid_.get(), kHangLimitMs));
    grid_->setFocus();
    WAIT_VERIFY(grid_->hasFocus());
}

void LargeTextTest::cleanup() {
    grid_.reset();
    model_.reset();
    day_.reset();
}

// The editor shows the document's start, copies all of it, and the first key replaces all of
// it; Escape brings all of it back.
void LargeTextTest::editorStandsForADocument() {
    const QString document = longDocument();
    write(1, document);
    pressKey(grid_.get(), Qt::Key_F2);
    QVERIFY(grid_->editorOpen());
    QVERIFY(editor()->text().size() < 1000);
    QVERIFY(document.startsWith(editor()->text().chopped(1)));
    QCOMPARE(editor()->cellText(), document);

    pressKey(grid_.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), document);

    pressKey(grid_.get(), Qt::Key_5);
    QCOMPARE(cell(1), QStringLiteral("5"));
    QCOMPARE(editor()->text(), QStringLiteral("5"));
    pressKey(grid_.get(), Qt::Key_Escape);
    QCOMPARE(cell(1), document);
    QVERIFY(!grid_->editorOpen());
}

// F2 on a document, then Delete: the cell and the editor are empty, and the editor takes typing
// as on any cell; Escape brings the document back.
void LargeTextTest::deleteAfterF2ClearsADocumentForTyping() {
    const QString document = longDocument();
    write(1, document);
    pressKey(grid_.get(), Qt::Key_F2);
    pressKey(grid_.get(), Qt::Key_Delete);
    QCOMPARE(cell(1), QString());
    QVERIFY(grid_->editorOpen());
    QCOMPARE(editor()->text(), QString());
    QVERIFY(!editor()->isReadOnly());
    typeText(grid_.get(), "70");
    pressKey(grid_.get(), Qt::Key_Left);
    typeText(grid_.get(), "1");
    QCOMPARE(cell(1), QStringLiteral("710"));
    QCOMPARE(editor()->text(), QStringLiteral("710"));
    pressKey(grid_.get(), Qt::Key_Escape);
    QCOMPARE(cell(1), document);
    QVERIFY(!grid_->editorOpen());
}

// Pasted at the caret after "12", by the paste keys or the editor's own menu: the cell holds
// "12" and the document, without its line end.
void LargeTextTest::aDocumentPastedIntoTheEditorIsKeptWhole_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("keys") << false;
    QTest::newRow("menu") << true;
}

void LargeTextTest::aDocumentPastedIntoTheEditorIsKeptWhole() {
    QFETCH(bool, byMenu);
    const QString document = longDocument();
    write(1, QStringLiteral("12"));
    pressKey(grid_.get(), Qt::Key_F2);
    QApplication::clipboard()->setText(document + "\r\n");  // one cell, with its line end
    if (byMenu) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                editor()->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(editor(), &event);
        auto* menu = editor()->findChild<QMenu*>();
        QVERIFY(menu);
        const QString paste =
            '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        const QList<QAction*> actions = menu->actions();
        const auto item = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
            return action->text().endsWith(paste);
        });
        QVERIFY(item != actions.end());
        (*item)->trigger();
        menu->close();
    } else {
        pressKey(grid_.get(), Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(cell(1), "12" + document);
    QCOMPARE(editor()->cellText(), "12" + document);
    QVERIFY(editor()->text().size() < 1000);
}

// A paste that the memory cannot hold (a range whose middle cell is too large, or one cell too
// large for the editor), onto the grid or into the open editor: the failure box tells it, and no
// cell changed.
constexpr qsizetype kLarge = qsizetype{4} << 20;

void LargeTextTest::aPasteBeyondTheMemoryLeavesTheGridAsItWas_data() {
    QTest::addColumn<bool>("intoEditor");
    QTest::addColumn<QString>("pasted");
    const QString range = "5\t" + QString(kLarge, u'x') + "\t7";
    QTest::newRow("range onto the grid") << false << range;
    QTest::newRow("range into the editor") << true << range;
    QTest::newRow("one cell into the editor") << true << QString(kLarge, u'x');
}

void LargeTextTest::aPasteBeyondTheMemoryLeavesTheGridAsItWas() {
    QFETCH(bool, intoEditor);
    QFETCH(QString, pasted);
    QApplication::clipboard()->setText(pasted);
    if (intoEditor) pressKey(grid_.get(), Qt::Key_F2);
    QString shown;
    ModalAnswers answers;
    answers.then(ModalAnswers::readMessage(nullptr, &shown));
    {
        // Less than the large cell's text, more than its bytes in UTF-8.
        LargeAllocationsFail fail(kLarge * 3 / 2);
        pressKey(grid_.get(), Qt::Key_V, Qt::ControlModifier);
    }
    QVERIFY(answers.done());
    QVERIFY2(shown.contains("bad_alloc"), qPrintable(shown));
    for (int col = 1; col < 5; ++col) QCOMPARE(cell(col), QString::number(col));
    // A range closes the editor before it is pasted; one cell is pasted into the editor.
    QCOMPARE(grid_->editorOpen(), intoEditor && !pasted.contains('\t'));
    if (grid_->editorOpen()) QCOMPARE(editor()->cellText(), QStringLiteral("1"));
}

// Painted from its start only, a document looks exactly as its first thousand characters do.
void LargeTextTest::aDocumentPaintsAsItsStart() {
    const QString document = longDocument();
    write(2, document.left(1000));
    const QImage start = grid_->viewport()->grab().toImage();
    write(2, document);
    QCOMPARE(grid_->viewport()->grab().toImage(), start);
}

// The grid draws from a cell's start, as much as a cell shows and a character more, so that the
// model converts no more of the day's UTF-8 than that; an editor and a screen reader get the whole
// text, and the tooltip its length. Also with a character of four bytes where the start ends.
void LargeTextTest::viewsGetAsMuchAsACellShows_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("of words") << longDocument();
    QTest::newRow("of letters of three bytes") << QString(u'\u20ac').repeated(100000);
    QTest::newRow("four bytes after 512 of three")
        << QString(u'\u20ac').repeated(512) + QString::fromUcs4(U"\U0001F697").repeated(50000);
    QTest::newRow("no longer than a cell shows") << longDocument().left(GridModel::kShownLength);
}

void LargeTextTest::viewsGetAsMuchAsACellShows() {
    QFETCH(QString, document);
    write(2, document);
    const QModelIndex cell = grid_->modelIndex(2, 1);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), document.left(GridModel::kShownLength));
    QCOMPARE(cell.data(Qt::EditRole).toString(), document);
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), document);
    QCOMPARE(cell.data(GridModel::kTextLengthRole).value<qsizetype>(), document.size());
}

QTEST_MAIN(LargeTextTest)
#include "large_text_test.moc"
