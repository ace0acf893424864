// Texts laid out once and painted many times paint exactly what QPainter::drawText paints: the
// same texts in the same places and the same pixels, with every alignment the sheet uses; texts
// the cache does not take go to drawText itself; each font and resolution keeps its own layouts.
#include "gui/laid_out_texts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>

#include "text_recorder.h"

namespace {

using Painting = std::function<void(QPainter&, const QRectF&, int, const QString&)>;

QFont testFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void byDrawText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    painter.drawText(box, flags, text);
}

// The texts and where they went, painted by `paint` on a page at 300 dpi.
std::vector<TextRecorder::Text> recorded(const Painting& paint, const QFont& font,
                                         const QRectF& box, int flags, const QString& text) {
    TextRecorder page(QSize(1200, 600), 300);
    QPainter painter(&page);
    painter.setFont(font);
    paint(painter, box, flags, text);
    painter.end();
    return page.texts();
}

QImage pixels(const Painting& paint, const QFont& font, const QRectF& box, int flags,
              const QString& text) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    paint(painter, box, flags, text);
    return image;
}

}  // namespace

class LaidOutTextsTest : public QObject {
    Q_OBJECT

private slots:
    void drawsWhatDrawTextDraws_data();
    void drawsWhatDrawTextDraws();
    void measuresAsFontMetricsDo_data();
    void measuresAsFontMetricsDo();
    void eachFontAndResolutionKeepsItsOwnTexts();
};

void LaidOutTextsTest::drawsWhatDrawTextDraws_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("bold");
    // Kept as an int because the flags column is one: QTest matches the type of each streamed
    // value against its column, hence also the int casts in the rows below.
    const int dontClip = Qt::TextDontClip;
    const int left = Qt::AlignLeft | Qt::AlignVCenter | dontClip;
    const int right = Qt::AlignRight | Qt::AlignVCenter | dontClip;
    QTest::newRow("count on the right") << "2147483647" << right << false;
    QTest::newRow("clock time on the left") << "07:00-08:00" << left << false;
    QTest::newRow("bold heading") << "People" << left << true;
    QTest::newRow("hour label centred") << "24" << int(Qt::AlignCenter | dontClip) << false;
    QTest::newRow("at the bottom right")
        << "-51539607552" << int(Qt::AlignRight | Qt::AlignBottom | dontClip) << false;
    QTest::newRow("at the top") << "Whole day" << int(Qt::AlignHCenter | Qt::AlignTop | dontClip)
                                << false;
    QTest::newRow("longer than its box") << QString(60, 'n') + ".Sim" << left << false;
    // The end blank matters with right alignment: a layout that left it out of the width would
    // place the text differently.
    QTest::newRow("blank at the end, on the right") << "Site: " << right << false;
    QTest::newRow("right to left, blanks at the end")
        << QString::fromUtf8("\xd7\xa8\xd7\x97\xd7\x95\xd7\x91 \xd7\x90   ") << right << false;
    // drawText's own way: texts it changes before laying them out, clipping, wrapping.
    QTest::newRow("two lines") << "Rain\nfrom 14:00" << int(Qt::AlignLeft | dontClip) << false;
    QTest::newRow("a tab") << "Cars\t12" << int(Qt::AlignLeft | dontClip) << false;
    // Qt::TextShowMnemonic is not set, so the ampersand is expected as an ordinary character and
    // not as an underline mark.
    QTest::newRow("an ampersand") << "Cars & people" << int(Qt::AlignLeft | dontClip) << false;
    QTest::newRow("clipped") << "Hourly counts" << int(Qt::AlignLeft | Qt::AlignVCenter) << false;
    QTest::newRow("wrapped") << "Counted by two people, one per side of the road"
                             << int(Qt::AlignLeft | Qt::TextWordWrap) << false;
    QTest::newRow("empty") << QString() << int(Qt::AlignLeft | dontClip) << false;
}

// Drawn twice through one cache, so that the second comes from the cache.
void LaidOutTextsTest::drawsWhatDrawTextDraws() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, bold);
    const QFont font = testFont(10, bold);
    const QRectF box(20.25, 30.5, 300, 50);
    LaidOutTexts laidOut;
    const Painting cached = [&](QPainter& painter, const QRectF& at, int f, const QString& t) {
        laidOut.draw(painter, at, f, t);
        laidOut.draw(painter, at.translated(0, 100), f, t);
    };
    const Painting plain = [](QPainter& painter, const QRectF& at, int f, const QString& t) {
        byDrawText(painter, at, f, t);
        byDrawText(painter, at.translated(0, 100), f, t);
    };
    const auto expected = recorded(plain, font, box, flags, text);
    const auto painted = recorded(cached, font, box, flags, text);
    QCOMPARE(painted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(painted[i].text, expected[i].text);
        QCOMPARE(painted[i].box, expected[i].box);
        QCOMPARE(painted[i].font, expected[i].font);
    }
    QCOMPARE(pixels(cached, font, box.translated(-15, -28), flags, text),
             pixels(plain, font, box.translated(-15, -28), flags, text));
}

void LaidOutTextsTest::measuresAsFontMetricsDo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("dpi");
    QTest::newRow("share") << "100.0%" << false << 1200;
    QTest::newRow("bold total") << "51539607528" << true << 1200;
    QTest::newRow("on a screen") << "Count" << false << 96;
    QTest::newRow("blank at the end") << "Site: " << false << 300;
    QTest::newRow("two lines") << "Rain\nfrom 14:00" << false << 300;
    QTest::newRow("empty") << QString() << false << 300;
}

void LaidOutTextsTest::measuresAsFontMetricsDo() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(int, dpi);
    const TextRecorder device(QSize(100, 100), dpi);
    const QFont font = testFont(10, bold);
    LaidOutTexts laidOut;
    const double expected = QFontMetricsF(font, &device).horizontalAdvance(text);
    QCOMPARE(laidOut.width(text, font, &device), expected);
    QCOMPARE(laidOut.width(text, font, &device), expected);
}

// One cache for texts in two sizes and on two resolutions: each measures and paints as its own
// font on its own device does.
void LaidOutTextsTest::eachFontAndResolutionKeepsItsOwnTexts() {
    LaidOutTexts laidOut;
    const QString text = QStringLiteral("1234");
    const TextRecorder screen(QSize(100, 100), 96);
    const TextRecorder printer(QSize(100, 100), 1200);
    for (const QFont& font : {testFont(10), testFont(20), testFont(10, true)}) {
        for (const TextRecorder* device : {&screen, &printer}) {
            QCOMPARE(laidOut.width(text, font, device),
                     QFontMetricsF(font, device).horizontalAdvance(text));
        }
        const QRectF box(0, 0, 400, 100);
        const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip;
        const auto cached = recorded([&](QPainter& painter, const QRectF& at, int f,
                                         const QString& t) { laidOut.draw(painter, at, f, t); },
                                     font, box, flags, text);
        const auto expected = recorded(byDrawText, font, box, flags, text);
        QCOMPARE(cached.size(), std::size_t{1});
        QCOMPARE(cached[0].box, expected[0].box);
        QCOMPARE(cached[0].font, expected[0].font);
    }
}

// Supplies the application object that fonts and text painting need; the moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LaidOutTextsTest)
#include "laid_out_texts_test.moc"
