// The Colours window on real windows: the swatches, the shared colour dialog, Ok, Cancel and a
// close request, and what they do to the colour slots and to the main window's grid.
#include "gui/colours_window.h"

#include <QAccessible>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <array>
#include <memory>
#include <optional>

#include "core/colour_settings.h"
#include "core/host_files.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "platform/colour_dialog.h"
#include "platform/string_grid.h"
#include "platform/swatch.h"
#include "platform/system_colours.h"
#include "platform/window_placement.h"
#include "user_input.h"
#include "waits.h"

namespace {

using CustomColours = std::array<QColor, ColourDialog::kCustomColourCount>;

CustomColours currentCustomColours() {
    CustomColours colours;
    for (int i = 0; i < ColourDialog::kCustomColourCount; ++i)
        colours[static_cast<std::size_t>(i)] = QColorDialog::customColor(i);
    return colours;
}

// What a user does in the colour dialog, and what the test saw there.
struct ColourChoice {
    std::optional<QColor> pick;  // none: leave the colour the dialog starts on
    bool addToCustomColours = false;
    bool confirm = true;
};

ColourChoice confirm(QColor pick, bool addToCustomColours = false) {
    return ColourChoice{pick, addToCustomColours, true};
}
ColourChoice cancel(std::optional<QColor> pick = std::nullopt, bool addToCustomColours = false) {
    return ColourChoice{pick, addToCustomColours, false};
}

// Filled in while the dialog is open, because its title, starting colour and place can no longer
// be relied on once it has closed. The place and size include the window frame.
struct DialogSeen {
    bool shown = false;
    QString objectName;
    QString title;
    QColor start;
    CustomColours customAtStart;
    CustomColours customAtEnd;
    QPoint topLeft;
    QSize size;
};

// What the user does while the dialog is open; a failed check leaves the dialog open.
void actInColourDialog(QColorDialog* dialog, ColourChoice choice, DialogSeen* seen) {
    seen->shown = true;
    seen->objectName = dialog->objectName();
    seen->title = dialog->windowTitle();
    seen->start = dialog->currentColor();
    seen->customAtStart = currentCustomColours();
    seen->topLeft = dialog->frameGeometry().topLeft();
    seen->size = dialog->frameGeometry().size();
    if (choice.pick) dialog->setCurrentColor(*choice.pick);
    if (choice.addToCustomColours) {
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text().contains("Custom")) QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(currentCustomColours() != seen->customAtStart, "no custom colour was added");
    }
    seen->customAtEnd = currentCustomColours();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QPushButton* answer =
        buttons->button(choice.confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    QVERIFY(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
}

QColor paintedCentre(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// What the window system shows at a swatch's centre: only a repaint puts a new colour there.
QColor onScreenCentre(QWidget* widget) {
    const QPoint centre = widget->mapTo(widget->window(), widget->rect().center());
    const QImage shown = widget->screen()
                             ->grabWindow(widget->window()->winId(), centre.x(), centre.y(), 1, 1)
                             .toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(0, 0);
}

// A data cell that is not the selected one, sampled away from its text.
QColor paintedDataCell(StringGrid* grid) {
    const QRect cell = grid->cellRect(12, 2);
    const QImage image = grid->viewport()->grab().toImage();
    return image.pixelColor(cell.right() - 2, cell.bottom() - 2);
}

QColor systemColour(ColourCode value) { return resolveColour(value, QApplication::palette()); }

// Leaves the test function when a helper's check failed.
#define CHECKED(call)                           \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

// Red is in the lowest byte, the reverse of Qt's QRgb: 255 is red, 255 * 256 = 65280 is green and
// 255 * 65536 = 16711680 is blue.
constexpr ColourCode kRed = 255;
constexpr ColourCode kGreen = 65280;
constexpr ColourCode kBlue = 16711680;

}  // namespace

class ColoursWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowLayout_data();
    void windowLayout();
    void windowHasNoCloseButtonAndIgnoresEscape();
    void eachOpeningStartsOnTheFirstButton();
    void colourDialogNamesTheColourItChooses_data();
    void colourDialogNamesTheColourItChooses();
    void defaultStartupShowsBlackSwatchesAndGrid();
    void chosenColourShowsInSwatchAtOnceAndOnGridAfterOk();
    void dialogStartsOnTheColourConfirmedLast();
    void customColoursLastFromTheLastConfirmedRun();
    void cancelledDialogChangesNothing();
    void cancelRestoresAllFiveSlotsAndTheGrid();
    void systemColourFromFilePaintsTheSystemColour_data();
    void systemColourFromFilePaintsTheSystemColour();
    void failedStartupLeavesWindowColourUntilOkOrCancel_data();
    void failedStartupLeavesWindowColourUntilOkOrCancel();
    void closeRequestActsAsCancel();
    void secondOpeningKeepsThePlace();
    void screenReadersSeeAWindow();

private:
    // Starts the program's two windows in a fresh directory holding the given settings file
    // (none: no file), as start-up does, and shows the main window.
    void startProgram(std::optional<QByteArray> settings);
    void openColoursWindow();
    void choose(QPushButton* button, ColourChoice choice, DialogSeen* seen = nullptr);
    QByteArray settingsFile() const;
    ColourCode slotColour(int slot) const { return main_->state().colours[slot]; }
    StringGrid* grid() const { return main_->grid(); }

    // This directory is also the current directory while a test runs, and the settings file lies
    // in it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    // May be filled before StartProgram, for a message box that appears during start-up; otherwise
    // StartProgram creates it.
    std::unique_ptr<ModalAnswers> answers_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<ColoursWindow> colours_;
};

void ColoursWindowTest::initTestCase() {
    // Qt keeps its colour dialog's custom colours in the user's settings; keep them apart.
    QStandardPaths::setTestModeEnabled(true);
    // Remembered once, before any test has changed the directory, so that cleanup() has a lasting
    // place to return to.
    previousDir_ = QDir::currentPath();
}

void ColoursWindowTest::cleanup() {
    colours_.reset();
    main_.reset();
    QVERIFY2(!answers_ || answers_->done(), "a modal window that was expected never appeared");
    answers_.reset();
    QDir::setCurrent(previousDir_);
    dir_.reset();
}

void ColoursWindowTest::startProgram(std::optional<QByteArray> settings) {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir::setCurrent(dir_->path()));
    if (settings) {
        QFile file(dir_->filePath(kColourSettingsFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(*settings);
    }
    if (!answers_) answers_ = std::make_unique<ModalAnswers>();
    main_ = std::make_unique<MainWindow>(systemHostFiles());
    colours_ = std::make_unique<ColoursWindow>();
    QCOMPARE(colours_->objectName(), QString("Form2"));
    connectWindows(*main_, *colours_);
    main_->showFirstTime();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get(), kHangLimitMs));
}

void ColoursWindowTest::openColoursWindow() {
    QVERIFY(chooseMenuItem(main_.get(), "Colours1"));
    QVERIFY2(colours_->isVisible(), "the Colours command did not show the Colours window");
    QVERIFY(!main_->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(colours_.get(), kHangLimitMs));
    colours_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(colours_.get(), kHangLimitMs));
}

void ColoursWindowTest::choose(QPushButton* button, ColourChoice choice, DialogSeen* seen) {
    DialogSeen ignored;
    DialogSeen* target = seen ? seen : &ignored;
    answers_->then([choice, target](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        QVERIFY2(dialog, "expected the colour dialog");
        actInColourDialog(dialog, choice, target);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    if (!target->shown) answers_->forget();
    QVERIFY2(target->shown, "the colour dialog did not appear");
}

QByteArray ColoursWindowTest::settingsFile() const {
    QFile file(dir_->filePath(kColourSettingsFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Positions and sizes are design units, before scaling with the font. Neighbours share one column:
// Button2 covers 0 to 160 and Shape1 starts at 160, and Button6 starts at 89 under the last column
// of Button5.
void ColoursWindowTest::windowLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Button2") << "Button2" << QRect(0, 0, 161, 25) << "Stringgrids";
    QTest::newRow("Button3") << "Button3" << QRect(0, 32, 161, 25) << "Cars";
    QTest::newRow("Button4") << "Button4" << QRect(0, 64, 161, 25) << "People";
    QTest::newRow("Button5") << "Button5" << QRect(0, 96, 90, 25) << "Ok";
    QTest::newRow("Button6") << "Button6" << QRect(89, 96, 90, 25) << "Cancel";
    QTest::newRow("Shape1") << "Shape1" << QRect(160, 0, 17, 25) << "";
    QTest::newRow("Shape2") << "Shape2" << QRect(160, 32, 17, 25) << "";
    QTest::newRow("Shape3") << "Shape3" << QRect(160, 64, 17, 25) << "";
}

void ColoursWindowTest::windowLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    QCOMPARE(colours_->windowTitle(), QString("Colours"));
    // The designed client area (the outer size less the frame) scales with the font's text
    // height, as the parts do.
    const double scale = fontScale(colours_->font());
    const QMargins frame = colours_->windowHandle()->frameMargins();
    WAIT_COMPARE(colours_->frameGeometry().size(),
                 scaled(QSize(188, 180).shrunkBy(frame), scale).grownBy(frame));
    QCOMPARE(colours_->minimumSize(), colours_->maximumSize());
    auto* part = colours_->findChild<QWidget*>(name);
    QVERIFY(part);
    const QRect scaled(int(geometry.left() * scale), int(geometry.top() * scale),
                       int(geometry.width() * scale), int(geometry.height() * scale));
    QCOMPARE(part->geometry(), scaled);
    if (auto* button = qobject_cast<QPushButton*>(part)) {
        QCOMPARE(button->text(), caption);
    } else {
        QCOMPARE(part->focusPolicy(), Qt::NoFocus);
        QVERIFY(part->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
}

void ColoursWindowTest::windowHasNoCloseButtonAndIgnoresEscape() {
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    const Qt::WindowFlags flags = colours_->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));

    // Tab order runs gridButton .. cancelButton and back round.
    colours_->gridButton->setFocus();
    const std::array<QPushButton*, 5> order = {colours_->gridButton, colours_->carsButton,
                                               colours_->peopleButton, colours_->okButton,
                                               colours_->cancelButton};
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }

    QTest::keyClick(colours_->okButton, Qt::Key_Escape);
    QVERIFY(colours_->isVisible());
    // Enter acts on the focused button only: here Ok.
    colours_->okButton->setFocus();
    QTest::keyClick(colours_->okButton, Qt::Key_Return);
    QVERIFY(!colours_->isVisible());
    QVERIFY(main_->isVisible());
}

void ColoursWindowTest::eachOpeningStartsOnTheFirstButton() {
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    QCOMPARE(QApplication::focusWidget(), colours_->gridButton);
    // Left on Ok, the focus is back on the first button at the next opening.
    colours_->okButton->setFocus();
    QTest::keyClick(colours_->okButton, Qt::Key_Return);
    QVERIFY(!colours_->isVisible());
    CHECKED(openColoursWindow());
    // The widget that takes the focus whenever the window is active (the offscreen platform
    // does not activate a window shown again, so the application's focus stays empty there).
    QCOMPARE(colours_->focusWidget(), colours_->gridButton);
}

void ColoursWindowTest::colourDialogNamesTheColourItChooses_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("Stringgrids") << "Button2" << "Colour of the grid";
    QTest::newRow("Cars") << "Button3" << "Colour of cars";
    QTest::newRow("People") << "Button4" << "Colour of people";
}

// The one dialog serves all three buttons; its title follows the button that opened it.
void ColoursWindowTest::colourDialogNamesTheColourItChooses() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    DialogSeen before, seen;
    if (button != "Button4") CHECKED(choose(colours_->peopleButton, cancel(), &before));
    CHECKED(choose(colours_->findChild<QPushButton*>(button), cancel(), &seen));
    QCOMPARE(seen.title, title);
}

void ColoursWindowTest::defaultStartupShowsBlackSwatchesAndGrid() {
    CHECKED(startProgram(std::nullopt));
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::black));
    CHECKED(openColoursWindow());
    for (Swatch* swatch : {colours_->gridSwatch, colours_->carsSwatch, colours_->peopleSwatch}) {
        QCOMPARE(paintedCentre(swatch), QColor(Qt::black));
    }
    // The outline is black whatever the fill.
    CHECKED(choose(colours_->carsButton, confirm(Qt::white)));
    const QImage swatch = colours_->carsSwatch->grab().toImage();
    QCOMPARE(paintedCentre(colours_->carsSwatch), QColor(Qt::white));
    const QRect area = colours_->carsSwatch->rect();  // 17 x 25, scaled with the font
    for (QPoint edge : {area.topLeft(), area.bottomRight(), QPoint(area.center().x(), 0),
                        QPoint(0, area.center().y())})
        QCOMPARE(swatch.pixelColor(edge), QColor(Qt::black));
    QCOMPARE(swatch.pixelColor(1, 1), QColor(Qt::white));
}

void ColoursWindowTest::chosenColourShowsInSwatchAtOnceAndOnGridAfterOk() {
    CHECKED(startProgram(std::nullopt));
    const QByteArray settingsBefore = settingsFile();
    CHECKED(openColoursWindow());
    DialogSeen seen;
    CHECKED(choose(colours_->gridButton, confirm(Qt::red), &seen));
    QCOMPARE(seen.objectName, QString("ColorDialog"));
    QCOMPARE(slotColour(1), kRed);
    QCOMPARE(paintedCentre(colours_->gridSwatch), QColor(Qt::red));
    WAIT_COMPARE(onScreenCentre(colours_->gridSwatch), QColor(Qt::red));
    QCOMPARE(grid()->gridColour(), 0);
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::black));

    QTest::mouseClick(colours_->okButton, Qt::LeftButton);
    QVERIFY(!colours_->isVisible());
    QVERIFY(main_->isVisible());
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::red));
    QCOMPARE(settingsFile(), settingsBefore);
}

void ColoursWindowTest::dialogStartsOnTheColourConfirmedLast() {
    CHECKED(startProgram(QByteArray("0\r\n65280\r\n16711680\r\n")));
    CHECKED(openColoursWindow());
    DialogSeen first, second, afterCancel;
    CHECKED(choose(colours_->gridButton, confirm(Qt::red), &first));
    QCOMPARE(first.start, QColor(Qt::black));
    // Cars holds green, yet the dialog starts on the red confirmed for the grid.
    CHECKED(choose(colours_->carsButton, cancel(), &second));
    QCOMPARE(second.start, QColor(Qt::red));
    QCOMPARE(slotColour(2), kGreen);

    // Neither Cancel in the window nor a new opening touch the dialog's colour.
    QTest::mouseClick(colours_->cancelButton, Qt::LeftButton);
    CHECKED(openColoursWindow());
    CHECKED(choose(colours_->peopleButton, cancel(), &afterCancel));
    QCOMPARE(afterCancel.start, QColor(Qt::red));

    // Placed on the active window's monitor: centred across, a third of the way down.
    const QRect monitor = colours_->screen()->geometry();
    QCOMPARE(afterCancel.topLeft.x(),
             monitor.left() + (monitor.width() - afterCancel.size.width()) / 2);
    QCOMPARE(afterCancel.topLeft.y(),
             monitor.top() + (monitor.height() - afterCancel.size.height()) / 3);
}

void ColoursWindowTest::customColoursLastFromTheLastConfirmedRun() {
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    DialogSeen confirmed, cancelled, later;
    CHECKED(choose(colours_->gridButton, confirm(Qt::green, true), &confirmed));
    for (const QColor& custom : confirmed.customAtStart)
        QCOMPARE(custom, QColor(Qt::white));  // none defined at the first run

    CHECKED(choose(colours_->carsButton, cancel(QColor(Qt::yellow), true), &cancelled));
    QVERIFY(cancelled.customAtStart == confirmed.customAtEnd);

    QTest::mouseClick(colours_->cancelButton, Qt::LeftButton);
    CHECKED(openColoursWindow());
    CHECKED(choose(colours_->peopleButton, cancel(), &later));
    QVERIFY2(later.customAtStart == confirmed.customAtEnd,
             "a cancelled run's custom colour survived");
}

void ColoursWindowTest::cancelledDialogChangesNothing() {
    CHECKED(startProgram(QByteArray("255\r\n65280\r\n16711680\r\n")));
    CHECKED(openColoursWindow());
    DialogSeen first, next;
    CHECKED(choose(colours_->carsButton, cancel(QColor(Qt::magenta)), &first));
    QCOMPARE(slotColour(1), kRed);
    QCOMPARE(slotColour(2), kGreen);
    QCOMPARE(slotColour(3), kBlue);
    QCOMPARE(paintedCentre(colours_->carsSwatch), QColor(Qt::green));
    QCOMPARE(colours_->colourDialog->colour(), 0);
    CHECKED(choose(colours_->carsButton, cancel(), &next));
    QCOMPARE(next.start, QColor(Qt::black));
}

void ColoursWindowTest::cancelRestoresAllFiveSlotsAndTheGrid() {
    CHECKED(startProgram(QByteArray("255\r\n65280\r\n16711680\r\n")));
    // Slots 4 and 5 are never set by the program; give them values to see them copied along.
    main_->state().colours[4] = 44;
    main_->state().colours[5] = 55;
    CHECKED(openColoursWindow());
    CHECKED(choose(colours_->gridButton, confirm(Qt::blue)));
    CHECKED(choose(colours_->carsButton, confirm(Qt::cyan)));
    CHECKED(choose(colours_->peopleButton, confirm(Qt::yellow)));
    main_->state().colours[4] = 0;
    main_->state().colours[5] = 0;
    grid()->setGridColour(kGreen);  // so that Cancel must put slot 1 on the grid again

    QTest::mouseClick(colours_->cancelButton, Qt::LeftButton);
    const std::array<ColourCode, 5> expected = {kRed, kGreen, kBlue, 44, 55};
    for (int slot = 1; slot <= 5; ++slot)
        QCOMPARE(slotColour(slot), expected[std::size_t(slot - 1)]);
    QVERIFY(!colours_->isVisible());
    QVERIFY(main_->isVisible());
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::red));
    // The swatches are repainted only at the next opening.
    QCOMPARE(colours_->gridSwatch->brushColor(), kBlue);
    CHECKED(openColoursWindow());
    QCOMPARE(paintedCentre(colours_->gridSwatch), QColor(Qt::red));
}

void ColoursWindowTest::systemColourFromFilePaintsTheSystemColour_data() {
    QTest::addColumn<QByteArray>("firstLine");
    // As signed 32-bit numbers, -2147483633 is -2147483648 + 15 and -241 is -256 + 15. Both are
    // negative with 15 in the low byte, and both must give the same system colour.
    QTest::newRow("clBtnFace") << QByteArray("-2147483633");
    QTest::newRow("other high bytes, index 15") << QByteArray("-241");
}

void ColoursWindowTest::systemColourFromFilePaintsTheSystemColour() {
    QFETCH(QByteArray, firstLine);
    CHECKED(startProgram(firstLine + "\r\n0\r\n0\r\n"));
    const QColor buttonFace = systemColour(clBtnFace);
    QVERIFY(buttonFace != systemColour(clWindow));  // else the check below could not fail
    QCOMPARE(paintedDataCell(grid()), buttonFace);
    CHECKED(openColoursWindow());
    QCOMPARE(paintedCentre(colours_->gridSwatch), buttonFace);
}

void ColoursWindowTest::failedStartupLeavesWindowColourUntilOkOrCancel_data() {
    QTest::addColumn<bool>("pressOk");
    QTest::newRow("Ok") << true;
    QTest::newRow("Cancel") << false;
}

void ColoursWindowTest::failedStartupLeavesWindowColourUntilOkOrCancel() {
    QFETCH(bool, pressOk);
    answers_ = std::make_unique<ModalAnswers>();
    QString failureText;
    answers_->then(ModalAnswers::readMessage(nullptr, &failureText));
    CHECKED(startProgram(QByteArray("255\r\nred\r\n0\r\n")));
    QVERIFY(failureText.startsWith("Invalid numeric input"));
    QCOMPARE(slotColour(1), kRed);
    QCOMPARE(paintedDataCell(grid()), systemColour(clWindow));

    CHECKED(openColoursWindow());
    QTest::mouseClick(pressOk ? colours_->okButton : colours_->cancelButton, Qt::LeftButton);
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::red));
}

void ColoursWindowTest::closeRequestActsAsCancel() {
    CHECKED(startProgram(QByteArray("255\r\n0\r\n0\r\n")));
    CHECKED(openColoursWindow());
    CHECKED(choose(colours_->gridButton, confirm(Qt::blue)));
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    grid()->setGridColour(kGreen);

    colours_->windowHandle()->close();  // as the window system's close command does
    QVERIFY(!colours_->isVisible());
    QVERIFY(main_->isVisible());
    QCOMPARE(slotColour(1), kRed);
    QCOMPARE(paintedDataCell(grid()), QColor(Qt::red));
    QCOMPARE(lastClosed.count(), 0);
}

void ColoursWindowTest::secondOpeningKeepsThePlace() {
    CHECKED(startProgram(std::nullopt));
    CHECKED(openColoursWindow());
    const QRect screen = colours_->screen()->geometry();
    const QSize outer = colours_->frameGeometry().size();  // 188 x 180, scaled with the font
    QCOMPARE(colours_->frameGeometry().topLeft(),
             QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                    screen.top() + (screen.height() - outer.height()) / 2));
    const QPoint moved = colours_->pos() + QPoint(-37, 23);
    colours_->move(moved);
    QTest::mouseClick(colours_->okButton, Qt::LeftButton);
    CHECKED(openColoursWindow());
    QCOMPARE(colours_->pos(), moved);
}

void ColoursWindowTest::screenReadersSeeAWindow() {
    CHECKED(startProgram(std::nullopt));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(colours_.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Colours"));
}

int main(int argc, char** argv) {
    // Makes QColorDialog an ordinary Qt widget, whose buttons ActInColourDialog can find and
    // click; a native dialog has no such children.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    ColoursWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "colours_window_test.moc"
