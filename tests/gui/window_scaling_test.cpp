// Both windows hold everything they show at any font and device pixel ratio: their controls are
// scaled with the font's text height (designed for 13 pixels), and so is each window's client
// area, growing further where the contents need it. CTest runs this at device pixel ratios 1,
// 1.25, 1.5 and 2 (QT_SCALE_FACTOR) on a screen large enough for every size tried.
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "core/host_files.h"
#include "gui/colours_window.h"
#include "gui/main_window.h"
#include "platform/string_grid.h"
#include "platform/swatch.h"
#include "platform/window_placement.h"
#include "waits.h"

namespace {

QFont pixelFont(const char* family, int pixels, int letterSpacing = 0) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// The part's place in its window's client area.
QRect inWindow(const QWidget* part) {
    return QRect(part->mapTo(part->window(), QPoint()), part->size());
}

}  // namespace

class WindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsHoldTheirContents_data();
    void windowsHoldTheirContents();

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

// Start-up writes the colour settings file into the current folder.
void WindowScalingTest::initTestCase() {
    QVERIFY(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void WindowScalingTest::cleanupTestCase() { QDir::setCurrent(previousDir_); }

void WindowScalingTest::windowsHoldTheirContents_data() {
    QTest::addColumn<QFont>("font");  // QFont(): the windows' own font
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<bool>("designedSize");  // both windows exactly 570 x 212 and 188 x 180

    // DejaVu Sans is 13 pixels high at 11, as designed; drawn a pixel closer per letter its
    // digits are 6 pixels wide, as designed.
    QTest::newRow("designed metrics") << pixelFont("DejaVu Sans", 11, -1) << 13 << true;
    QTest::newRow("designed height, wider digits") << pixelFont("DejaVu Sans", 11) << 13 << false;
    QTest::newRow("text 16 high") << pixelFont("Liberation Sans", 14) << 16 << false;
    QTest::newRow("windows' font") << QFont() << 12 << false;
}

void WindowScalingTest::windowsHoldTheirContents() {
    QFETCH(QFont, font);
    QFETCH(int, textHeight);
    QFETCH(bool, designedSize);
    auto main = std::make_unique<MainWindow>(systemHostFiles());
    auto colours = std::make_unique<ColoursWindow>();
    if (font != QFont()) {
        QCOMPARE(QFontInfo(font).family(), font.family());
        main->applyFont(font);
        colours->applyFont(font);
    }
    QCOMPARE(QFontMetrics(main->font()).height(), textHeight);
    main->showFirstTime();
    QVERIFY(QTest::qWaitForWindowExposed(main.get(), kHangLimitMs));
    colours->open(main->state().colours);
    QVERIFY(QTest::qWaitForWindowExposed(colours.get(), kHangLimitMs));
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    QCOMPARE(main->devicePixelRatio(), ratio);
    QCOMPARE(colours->devicePixelRatio(), ratio);

    // The client areas scale by the text height's ratio, and more where the contents need it.
    const double scale = textHeight / 13.0;
    const QMargins mainFrame = main->windowHandle()->frameMargins();
    const QMargins coloursFrame = colours->windowHandle()->frameMargins();
    if (designedSize) {
        WAIT_COMPARE(main->frameGeometry().size(), QSize(570, 212));
        WAIT_COMPARE(colours->frameGeometry().size(), QSize(188, 180));
    }
    const QSize mainAtLeast = scaled(QSize(570, 212).shrunkBy(mainFrame), scale);
    WAIT_VERIFY(main->width() >= mainAtLeast.width() && main->height() >= mainAtLeast.height());
    WAIT_COMPARE(colours->size(), scaled(QSize(188, 180).shrunkBy(coloursFrame), scale));

    // Every control lies inside its window's client area, and the grid shows the whole day.
    StringGrid* grid = main->grid();
    for (const QWidget* part : {static_cast<QWidget*>(main->menuBar()), static_cast<QWidget*>(grid),
                                static_cast<QWidget*>(main->totals())}) {
        QVERIFY2(main->rect().contains(inWindow(part)), qPrintable(part->objectName()));
    }
    WAIT_VERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(grid->viewport()->rect().contains(grid->cellRect(24, 2)));
    const QList<QWidget*> parts = {
        colours->gridButton,   colours->carsButton, colours->peopleButton, colours->okButton,
        colours->cancelButton, colours->gridSwatch, colours->carsSwatch,   colours->peopleSwatch};
    for (const QWidget* part : parts) {
        QVERIFY2(colours->rect().contains(inWindow(part)), qPrintable(part->objectName()));
    }
}

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
