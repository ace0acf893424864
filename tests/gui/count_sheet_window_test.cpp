// The window "Count Sheet" as a user drives it from the main window's Print: the day's details
// from one Print to the next, the live preview fitted to its width and zoomed by buttons and
// keys, the page set-up that holds for every later sheet, margins of at least 12 mm, and PDFs
// written by the program's own save, which refuses what is no regular file and leaves an old
// file whole when the disk is full.
#include "gui/count_sheet_window.h"

#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cerrno>
#include <functional>

#include "core/failure_text.h"
#include "core/host_files.h"
#include "count_sheet_answers.h"
#include "forwarding_host.h"
#include "gui/count_sheet.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "pdf_tools.h"
#include "platform/application.h"
#include "platform/string_grid.h"
#include "user_input.h"

namespace {

using Action = ModalAnswers::Action;

// The machine's file calls, with writes refused as on a full disk once `full` is set.
class FillingDisk : public ForwardingHost {
public:
    bool full = false;

    int write(FileHandle file, const char* data, std::size_t size) override {
        if (!full) return real_.write(file, data, size);
        real_.write(file, data, size / 2);  // a full disk takes part of the bytes first
        return ENOSPC;
    }
};

// Types the same margin (in the dialog's millimetres) into all four of the page set-up's boxes.
Action typeMargins(const QString& millimetres) {
    return [millimetres](QWidget* modal) {
        for (const char* name : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"}) {
            auto* box = modal->findChild<QDoubleSpinBox*>(name);
            QVERIFY2(box, name);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, millimetres);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::keyClick(modal, Qt::Key_Return);
    };
}

// The page as the preview shows it: its width on the screen and the width of the view it is
// shown in, in pixels, and whether the view scrolls sideways.
struct ShownPage {
    double width = 0;
    int viewWidth = 0;
    bool scrollsSideways = false;
};

ShownPage shownPageIn(QWidget* window) {
    auto* view =
        window->findChild<QPrintPreviewWidget*>("SheetPreview")->findChild<QGraphicsView*>();
    if (!view || view->scene()->items().size() != 1) return {};
    const QGraphicsItem* page = view->scene()->items().front();
    return {view->mapFromScene(page->sceneBoundingRect()).boundingRect().width() + 0.0,
            view->viewport()->width(), view->horizontalScrollBar()->maximum() > 0};
}

// The sheet's page (with the shadow around it) fills the view's width: no more, or the view would
// scroll sideways, and no less than the pixel or two that rounding takes.
bool fillsTheWidth(const ShownPage& page) {
    return page.viewWidth > 100 && !page.scrollsSideways && page.width > page.viewWidth - 4 &&
           page.width < page.viewWidth + 2;
}

QString described(const ShownPage& page) {
    return QString("page %1 px in a view of %2 px%3")
        .arg(page.width)
        .arg(page.viewWidth)
        .arg(page.scrollsSideways ? ", scrolling sideways" : "");
}

enum class Zoom { In, Out };

// Zooms once, by the button or by keys typed into the preview.
struct ZoomBy {
    const char* button = nullptr;  // or the keys:
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};

void zoomOnce(QWidget* window, const ZoomBy& how) {
    if (how.button) {
        click(window, how.button);
    } else {
        QTest::keyClick(window->findChild<QPrintPreviewWidget*>("SheetPreview"), how.key,
                        how.modifiers);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ZoomBy)

class CountSheetWindowTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printOpensTheSheetWithTheDaysDetails();
    void theDetailsShowOnThePreviewAsTheyAreTyped();
    void closingWritesNothing();
    void openedAgainItIsWhereItWasLast();
    void thePreviewOpensFittedToItsWidth();
    void zoomInAndOutByButtonsAndKeys_data();
    void zoomInAndOutByButtonsAndKeys();
    void zoomStopsAtAQuarterAndAtFourTimesTheRealSize();
    void saveAsPdfWritesTheSheetInTheChosenColours();
    void thePageSetUpHoldsForEveryLaterSheet_data();
    void thePageSetUpHoldsForEveryLaterSheet();
    void marginsAreAtLeastTwelveMillimetres_data();
    void marginsAreAtLeastTwelveMillimetres();
    void marginsLeavingTooLittleRoomSaySoAndWriteNothing();
    void whatIsNoRegularFileIsRefusedAtOnce_data();
    void whatIsNoRegularFileIsRefusedAtOnce();
    void aFullDiskLeavesTheOldPdfWholeAndShowsTheBox();
    void printWithoutAPrinterSaysSo_data();
    void printWithoutAPrinterSaysSo();

private:
    void trigger(const char* action) { QVERIFY2(chooseMenuItem(window_.get(), action), action); }
    void printAnswered(Action inWindow);
    // Saves the sheet from the open window as `name` (typed into the save dialog).
    void savePdf(QWidget* window, const QString& name);
    QString path(const QString& name) const { return dir_->filePath(name); }
    QString failureTitle() const {
        return QString::fromStdString(
            applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
    }

    FillingDisk disk_;
};

void CountSheetWindowTest::init() {
    disk_.full = false;
    openMainWindow(Start::Active, disk_);
}

void CountSheetWindowTest::cleanup() { closeMainWindow(); }

void CountSheetWindowTest::printAnswered(Action inWindow) {
    answers_->then(std::move(inWindow));
    trigger("Print1");
    WAIT_VERIFY(answers_->done());
}

void CountSheetWindowTest::savePdf(QWidget* window, const QString& name) {
    answers_->then(ModalAnswers::typeFileName(name));
    click(window, "SavePdfButton");
}

void CountSheetWindowTest::printOpensTheSheetWithTheDaysDetails() {
    QStringList captions;
    QString title;
    QDate shownDate;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        title = modal->windowTitle();
        QVERIFY(modal->findChild<QPrintPreviewWidget*>("SheetPreview"));
        for (const char* name :
             {"PageSetupButton", "PrintButton", "SavePdfButton", "CloseButton"}) {
            QVERIFY2(buttonNamed(modal, name), name);
            captions << buttonNamed(modal, name)->text();
        }
        shownDate = QDate::fromString(modal->findChild<QLineEdit*>("CountDateEdit")->text(),
                                      Qt::ISODate);
        QVERIFY(modal->findChild<QLineEdit*>("SiteEdit")->text().isEmpty());
        QTest::keyClicks(modal->findChild<QLineEdit*>("SiteEdit"), "Main Street");
        QTest::keyClicks(modal->findChild<QComboBox*>("DirectionBox")->lineEdit(), "Northbound");
        QTest::keyClicks(modal->findChild<QPlainTextEdit*>("NotesEdit"), "Rain at noon.");
        auto* date = modal->findChild<QLineEdit*>("CountDateEdit");
        date->selectAll();
        QTest::keyClicks(date, "2026-05-04");
    }));
    QCOMPARE(title, QString("Count Sheet"));
    QCOMPARE(captions, QStringList({"Page Setup...", "Print...", "Save as PDF...", "Close"}));
    QCOMPARE(shownDate, QDate::currentDate());
    // The next Print shows them again, and its sheet carries them.
    CountSheet shown;
    printAnswered(inSheetWindow(
        [&](QWidget* modal) { shown = qobject_cast<CountSheetWindow*>(modal)->sheetNow(); }));
    QCOMPARE(shown.site, QString("Main Street"));
    QCOMPARE(shown.direction, QString("Northbound"));
    QCOMPARE(shown.notes, QString("Rain at noon."));
    QCOMPARE(shown.countDate, QDate(2026, 5, 4));
}

void CountSheetWindowTest::theDetailsShowOnThePreviewAsTheyAreTyped() {
    QImage before;
    QImage after;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>("SheetPreview");
        WAIT_VERIFY(preview->isVisible());
        before = preview->grab().toImage();
        QTest::keyClicks(modal->findChild<QLineEdit*>("SiteEdit"), "MMMMMMMMMMMMMMMMMMMM");
        WAIT_VERIFY((after = preview->grab().toImage()) != before);
    }));
    QVERIFY(!before.isNull() && before != after);
}

// The user moves the window (its frame, as a window manager does) and closes it; the next Print
// opens it there, where Qt would centre it over the main window again.
void CountSheetWindowTest::openedAgainItIsWhereItWasLast() {
    QPoint moved;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        const QRect area = modal->screen()->availableGeometry();
        moved = area.topLeft() + QPoint(area.width() - modal->frameGeometry().width(), 0) / 3 +
                QPoint(0, 17);
        QVERIFY(moved != modal->pos());
        modal->windowHandle()->setFramePosition(moved);
        WAIT_COMPARE(modal->pos(), moved);
    }));
    for (int again = 0; again < 2; ++again) {
        QPoint opened;
        printAnswered(inSheetWindow([&](QWidget* modal) { opened = modal->pos(); }));
        QCOMPARE(opened, moved);
    }
}

void CountSheetWindowTest::closingWritesNothing() {
    const QStringList before = QDir(dir_->path()).entryList(QDir::Files);
    answers_->then(ModalAnswers::pressKey(Qt::Key_Escape));
    trigger("Print1");
    WAIT_VERIFY(answers_->done());
    printAnswered(inSheetWindow([](QWidget*) {}));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), before);
}

// Fitted at every opening, zoomed or not before, and again when the window grows.
void CountSheetWindowTest::thePreviewOpensFittedToItsWidth() {
    ShownPage opened;
    ShownPage widened;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        WAIT_VERIFY(fillsTheWidth(opened = shownPageIn(modal)));
        modal->resize(modal->width() + 200, modal->height());
        WAIT_VERIFY(fillsTheWidth(widened = shownPageIn(modal)) &&
                    widened.viewWidth == opened.viewWidth + 200);
        click(modal, "ZoomInButton");
        click(modal, "ZoomInButton");
        QVERIFY2(!fillsTheWidth(shownPageIn(modal)), qPrintable(described(shownPageIn(modal))));
    }));
    ShownPage reopened;
    printAnswered(inSheetWindow(
        [&](QWidget* modal) { WAIT_VERIFY(fillsTheWidth(reopened = shownPageIn(modal))); }));
    QVERIFY2(widened.width > opened.width * 1.2, qPrintable(described(widened)));
}

void CountSheetWindowTest::zoomInAndOutByButtonsAndKeys_data() {
    QTest::addColumn<ZoomBy>("how");
    QTest::addColumn<Zoom>("zoom");
    QTest::newRow("Zoom In") << ZoomBy{"ZoomInButton", {}, {}} << Zoom::In;
    QTest::newRow("Ctrl+plus") << ZoomBy{nullptr, Qt::Key_Plus, Qt::ControlModifier} << Zoom::In;
    QTest::newRow("Ctrl+plus on the keypad")
        << ZoomBy{nullptr, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier} << Zoom::In;
    QTest::newRow("Ctrl+= (plus without Shift)")
        << ZoomBy{nullptr, Qt::Key_Equal, Qt::ControlModifier} << Zoom::In;
    QTest::newRow("Zoom Out") << ZoomBy{"ZoomOutButton", {}, {}} << Zoom::Out;
    QTest::newRow("Ctrl+minus") << ZoomBy{nullptr, Qt::Key_Minus, Qt::ControlModifier} << Zoom::Out;
}

// Each step makes the page a quarter larger, or takes that back; in, the page is wider than the
// view, which then scrolls sideways.
void CountSheetWindowTest::zoomInAndOutByButtonsAndKeys() {
    QFETCH(ZoomBy, how);
    QFETCH(Zoom, zoom);
    ShownPage fitted;
    ShownPage zoomed;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        WAIT_VERIFY(fillsTheWidth(fitted = shownPageIn(modal)));
        zoomOnce(modal, how);
        zoomed = shownPageIn(modal);
    }));
    const double expected = zoom == Zoom::In ? 1.25 : 0.8;
    QVERIFY2(qAbs(zoomed.width / fitted.width - expected) < 0.01,
             qPrintable(described(fitted) + " became " + described(zoomed)));
    QCOMPARE(zoomed.scrollsSideways, zoom == Zoom::In);
}

// The buttons go grey at the bounds, and neither they nor the keys go beyond.
void CountSheetWindowTest::zoomStopsAtAQuarterAndAtFourTimesTheRealSize() {
    printAnswered(inSheetWindow([&](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>("SheetPreview");
        WAIT_VERIFY(fillsTheWidth(shownPageIn(modal)));
        for (const auto& [button, key, bound] :
             {std::tuple{"ZoomInButton", Qt::Key_Plus, 4.0},
              std::tuple{"ZoomOutButton", Qt::Key_Minus, 0.25}}) {
            for (int step = 0; step < 20 && buttonNamed(modal, button)->isEnabled(); ++step) {
                click(modal, button);
            }
            QVERIFY2(!buttonNamed(modal, button)->isEnabled(), button);
            QCOMPARE(preview->zoomFactor(), bound);
            const double width = shownPageIn(modal).width;
            QTest::keyClick(preview, key, Qt::ControlModifier);
            QCOMPARE(shownPageIn(modal).width, width);
        }
        QVERIFY(buttonNamed(modal, "ZoomInButton")->isEnabled());
    }));
}

// The sheet names the simulation file without its folder and draws the chart in the colours of
// slots 2 and 3. The save dialog proposes the file's name; ".pdf" is added to a bare name.
void CountSheetWindowTest::saveAsPdfWritesTheSheetInTheChosenColours() {
    QVERIFY(pressGridCell(grid_, 5, 1));
    typeText(grid_, "123456");
    answers_->then(ModalAnswers::typeFileName("Main Street.Sim"));
    trigger("Save1");
    WAIT_VERIFY(answers_->done());
    window_->state().colours[2] = 0x0000FF;  // red
    window_->state().colours[3] = 0xFF0000;  // blue
    QString proposed;
    QStringList filters;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        QTest::keyClicks(modal->findChild<QLineEdit*>("SiteEdit"), "Main Street at the school");
        answers_->then([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY2(files, "not a file dialog");
            proposed = files->findChild<QLineEdit*>("fileNameEdit")->text();
            filters = files->nameFilters();
            ModalAnswers::typeFileName("day")(dialog);
        });
        click(modal, "SavePdfButton");
    }));
    QCOMPARE(proposed, QString("Main Street.pdf"));
    QCOMPARE(filters, QStringList{"PDF Files (*.pdf)"});
    const QString pdf = path("day.pdf");
    QCOMPARE(pdfInfo(pdf, "Pages"), QString("1"));
    QCOMPARE(pdfInfo(pdf, "Title"), QString("Main Street"));
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("File: Main Street.Sim"), qPrintable(text));
    QVERIFY2(text.contains("Site: Main Street at the school"), qPrintable(text));
    QVERIFY2(!text.contains(dir_->path()), "the sheet shows the folder");
    QVERIFY(pdfWords(pdf).contains("123,456"));
    const QImage page = pdfPageImage(pdf, 50);
    QVERIFY(!page.isNull());
    int red = 0;
    int blue = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60 ? 1 : 0;
        }
    }
    QVERIFY2(red > 20, qPrintable(QString::number(red)));
    QVERIFY2(blue > 5, qPrintable(QString::number(blue)));
}

enum class SetUpAt { BeforeTheFirstPrint, FromTheMenuBetween, InTheWindowBetween };

void CountSheetWindowTest::thePageSetUpHoldsForEveryLaterSheet_data() {
    QTest::addColumn<SetUpAt>("setUpAt");
    QTest::newRow("set-up before") << SetUpAt::BeforeTheFirstPrint;
    QTest::newRow("set-up between, from the menu") << SetUpAt::FromTheMenuBetween;
    QTest::newRow("set-up between, in the window") << SetUpAt::InTheWindowBetween;
}

// Letter in landscape, chosen before the first Print or between two, holds for every PDF and
// preview after it, in the same window and the next, and shows again in the dialog.
void CountSheetWindowTest::thePageSetUpHoldsForEveryLaterSheet() {
    QFETCH(SetUpAt, setUpAt);
    const auto setUpFromTheMenu = [this] {
        answers_->then(chooseLetterLandscape);
        trigger("PrintSetup1");
        WAIT_VERIFY(answers_->done());
    };
    QPageLayout previewed;
    const auto previewPage = [&previewed](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>("SheetPreview");
        const auto seen =
            connect(preview, &QPrintPreviewWidget::paintRequested,
                    [&previewed](QPrinter* printer) { previewed = printer->pageLayout(); });
        preview->updatePreview();
        disconnect(seen);
    };
    if (setUpAt == SetUpAt::BeforeTheFirstPrint) setUpFromTheMenu();
    printAnswered(inSheetWindow([&](QWidget* modal) {
        savePdf(modal, "first.pdf");
        if (setUpAt == SetUpAt::InTheWindowBetween) {
            answers_->then(chooseLetterLandscape);
            click(modal, "PageSetupButton");
            savePdf(modal, "second.pdf");
        }
    }));
    if (setUpAt == SetUpAt::FromTheMenuBetween) setUpFromTheMenu();
    printAnswered(inSheetWindow([&](QWidget* modal) {
        previewPage(modal);
        if (setUpAt != SetUpAt::InTheWindowBetween) savePdf(modal, "second.pdf");
        savePdf(modal, "third.pdf");
    }));
    const QString first = pdfInfo(path("first.pdf"), "Page size");
    QVERIFY2(setUpAt == SetUpAt::BeforeTheFirstPrint ? isLetterLandscape(first) : isPortrait(first),
             qPrintable(first));
    for (const char* later : {"second.pdf", "third.pdf"}) {
        const QString size = pdfInfo(path(later), "Page size");
        QVERIFY2(isLetterLandscape(size), qPrintable(QString(later) + ": " + size));
    }
    QCOMPARE(previewed.pageSize().id(), QPageSize::Letter);
    QCOMPARE(previewed.orientation(), QPageLayout::Landscape);
    bool landscapeShown = false;
    answers_->then([&](QWidget* modal) {
        auto* landscape = modal->findChild<QRadioButton*>("landscape");
        landscapeShown = landscape && landscape->isChecked();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    trigger("PrintSetup1");
    WAIT_VERIFY(answers_->done());
    QVERIFY(landscapeShown);
}

void CountSheetWindowTest::marginsAreAtLeastTwelveMillimetres_data() {
    QTest::addColumn<QString>("typedMargins");  // empty: the page set-up is never opened
    QTest::newRow("as at the start") << QString();
    QTest::newRow("5 mm typed") << QString("5");
}

// On the PDF's page at 72 dpi (a pixel a point): nothing within 12 mm (34 points) of an edge,
// and the sheet's title begins right there, at the margin.
void CountSheetWindowTest::marginsAreAtLeastTwelveMillimetres() {
    QFETCH(QString, typedMargins);
    if (!typedMargins.isEmpty()) {
        answers_->then(typeMargins(typedMargins));
        trigger("PrintSetup1");
        WAIT_VERIFY(answers_->done());
    }
    printAnswered(inSheetWindow([&](QWidget* modal) { savePdf(modal, "day.pdf"); }));
    const QImage page =
        pdfPageImage(path("day.pdf"), 72).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!page.isNull());
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 224) ink |= QRect(x, y, 1, 1);
        }
    }
    const QString seen = QString("ink from (%1, %2) to (%3, %4) on %5 x %6")
                             .arg(ink.left())
                             .arg(ink.top())
                             .arg(ink.right())
                             .arg(ink.bottom())
                             .arg(page.width())
                             .arg(page.height());
    QVERIFY2(ink.left() >= 33 && ink.top() >= 33, qPrintable(seen));
    QVERIFY2(ink.right() <= page.width() - 34 && ink.bottom() <= page.height() - 34,
             qPrintable(seen));
    QVERIFY2(ink.left() <= 37 && ink.top() <= 40, qPrintable(seen));
}

// Margins of 95 mm leave 20 mm of A4's width: the preview and the box say so, no save dialog
// opens and no file is written.
void CountSheetWindowTest::marginsLeavingTooLittleRoomSaySoAndWriteNothing() {
    answers_->then(typeMargins("95"));
    trigger("PrintSetup1");
    WAIT_VERIFY(answers_->done());
    const QStringList before = QDir(dir_->path()).entryList(QDir::Files);
    QString pdfBox;
    QString printBox;
    bool fits = true;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>("SheetPreview");
        const auto seen =
            connect(preview, &QPrintPreviewWidget::paintRequested,
                    [&](QPrinter* printer) { fits = countSheetFits(*printer, CountSheet{}); });
        preview->updatePreview();
        disconnect(seen);
        answers_->then(ModalAnswers::readMessage(nullptr, &pdfBox));
        click(modal, "SavePdfButton");
        answers_->then(ModalAnswers::readMessage(nullptr, &printBox));
        click(modal, "PrintButton");
    }));
    QVERIFY(!fits);
    QCOMPARE(pdfBox, countSheetNoRoomText());
    QCOMPARE(printBox, countSheetNoRoomText());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), before);
}

// A FIFO, a device or a folder in the PDF's name: the save refuses it at once with the usual
// box (a FIFO without a reader would otherwise hold the program forever) and leaves it as it
// was. A folder, which the save dialog would open, and a folder that has gone (a memory stick
// pulled out) take the name once the dialog has closed.
void CountSheetWindowTest::whatIsNoRegularFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<bool(const QString&)>>("makeBefore");
    QTest::addColumn<std::function<bool(const QString&)>>("makeAfter");
    QTest::addColumn<QString>("box");
    using Make = std::function<bool(const QString&)>;
    const Make nothing = [](const QString&) { return true; };
    const Make fifo = [](const QString& path) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    const Make device = [](const QString& path) { return QFile::link("/dev/null", path); };
    const Make folder = [](const QString& path) { return QDir().mkdir(path); };
    const Make takeFolderAway = [](const QString& path) {
        return QDir(QFileInfo(path).absolutePath()).removeRecursively();
    };
    QTest::newRow("a FIFO") << "day.pdf" << fifo << nothing << "File access denied.";
    QTest::newRow("a device") << "day.pdf" << device << nothing << "File access denied.";
    QTest::newRow("a folder") << "day.pdf" << nothing << folder << "File access denied.";
    QTest::newRow("a folder that has gone")
        << "stick/day.pdf" << nothing << takeFolderAway << "Invalid filename.";
}

void CountSheetWindowTest::whatIsNoRegularFileIsRefusedAtOnce() {
    QFETCH(QString, name);
    QFETCH(std::function<bool(const QString&)>, makeBefore);
    QFETCH(std::function<bool(const QString&)>, makeAfter);
    QFETCH(QString, box);
    QVERIFY(QDir(dir_->path()).mkdir("stick"));
    const QString target = path(name);
    QVERIFY(makeBefore(target));
    bool madeAfter = false;
    QString title;
    QString text;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        answers_->then([&](QWidget* dialog) {
            connect(qobject_cast<QDialog*>(dialog), &QDialog::accepted,
                    [&] { madeAfter = makeAfter(target); });
            ModalAnswers::typeFileName(name)(dialog);
        });
        answers_->then(ModalAnswers::readMessage(&title, &text));
        click(modal, "SavePdfButton");
    }));
    QVERIFY(madeAfter);
    QCOMPARE(text, box);
    QCOMPARE(title, failureTitle());
    QVERIFY(!QFileInfo(target).isFile());
    if (QFileInfo(target).isDir()) QVERIFY(QDir(target).isEmpty());
    if (QFileInfo(target).isSymLink())
        QCOMPARE(QFileInfo(target).symLinkTarget(), QString("/dev/null"));
}

// The old PDF stays as it was, nothing is left beside it, and the box says why.
void CountSheetWindowTest::aFullDiskLeavesTheOldPdfWholeAndShowsTheBox() {
    const QByteArray old = "%PDF-1.4 the sheet of yesterday " + QByteArray(8000, 'x');
    {
        QFile file(path("day.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden);
    disk_.full = true;
    QString title;
    QString text;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        answers_->then(ModalAnswers::typeFileName("day.pdf"));
        answers_->then(ModalAnswers::readMessage(&title, &text));
        click(modal, "SavePdfButton");
    }));
    QCOMPARE(text, QString("I/O error 112."));
    QCOMPARE(title, failureTitle());
    QFile file(path("day.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void CountSheetWindowTest::printWithoutAPrinterSaysSo_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Print... clicked") << false;
    QTest::newRow("Ctrl+P") << true;
}

// Print... offers printers only; where there is none, a box says what to do instead.
void CountSheetWindowTest::printWithoutAPrinterSaysSo() {
    QFETCH(bool, byKey);
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QSKIP("a printer is installed here; the box is for machines without one");
    }
    QString text;
    printAnswered(inSheetWindow([&](QWidget* modal) {
        answers_->then(ModalAnswers::readMessage(nullptr, &text));
        if (byKey) {
            QTest::keyClick(modal->findChild<QLineEdit*>("SiteEdit"), Qt::Key_P,
                            Qt::ControlModifier);
        } else {
            click(modal, "PrintButton");
        }
    }));
    QCOMPARE(text, QString("No printer is installed. \"Save as PDF...\" writes the count sheet "
                           "to a PDF file."));
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    CountSheetWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "count_sheet_window_test.moc"
