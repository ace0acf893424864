// How colour values turn into colours on screen: plain values by their bytes, system colours by
// their lowest byte through the palette, large positive values by their lowest 24 bits.
#include "platform/system_colours.h"

#include <QColor>
#include <QPalette>
#include <QtTest>

namespace {

// Every role gets a colour of its own, so a wrong table entry shows as a wrong colour.
QPalette distinctPalette() {
    QPalette palette;
    int shade = 10;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        if (r == QPalette::NoRole) continue;
        palette.setColor(QPalette::Active, r, QColor(shade, 0, 0));
        palette.setColor(QPalette::Inactive, r, QColor(0, shade, 0));
        palette.setColor(QPalette::Disabled, r, QColor(0, 0, shade));
        shade += 10;
    }
    return palette;
}

}  // namespace

// Qt Test calls a slot once for each row that its _data partner adds;
// colourValueIsRedInTheLowestByte has no partner and runs once.
class SystemColoursTest : public QObject {
    Q_OBJECT

private slots:
    void resolvesPlainValues_data();
    void resolvesPlainValues();
    void resolvesSystemColours_data();
    void resolvesSystemColours();
    void unknownSystemIndexPaintsBlack_data();
    void unknownSystemIndexPaintsBlack();
    void colourValueIsRedInTheLowestByte();
};

void SystemColoursTest::resolvesPlainValues_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("green") << 65280 << QColor(0, 255, 0);
    QTest::newRow("blue") << 16711680 << QColor(0, 0, 255);
    QTest::newRow("white") << 16777215 << QColor(255, 255, 255);
    // Three different bytes show up swapped channels: 0x56 is red, 0x34 green and 0x12 blue.
    QTest::newRow("mixed bytes") << 0x00123456 << QColor(0x56, 0x34, 0x12);
    QTest::newRow("high byte 1 keeps low 24 bits") << 0x010000FF << QColor(255, 0, 0);
    // 0x7FFFFFFF is the last value before the sign bit; its lowest 24 bits are 0xFFFFFF, white.
    QTest::newRow("largest value") << 2147483647 << QColor(255, 255, 255);
}

void SystemColoursTest::resolvesPlainValues() {
    QFETCH(int, value);
    QFETCH(QColor, expected);
    QCOMPARE(resolveColour(value, distinctPalette()), expected);
}

void SystemColoursTest::resolvesSystemColours_data() {
    QTest::addColumn<int>("value");
    // Group and role travel as int, and the rows cast to match, because Qt Test checks each
    // streamed value against its column's type.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    const int active = QPalette::Active;
    QTest::newRow("button face") << clBtnFace << active << int(QPalette::Button);
    QTest::newRow("window") << clWindow << active << int(QPalette::Base);
    QTest::newRow("window text") << clWindowText << active << int(QPalette::Text);
    QTest::newRow("highlight") << clHighlight << active << int(QPalette::Highlight);
    QTest::newRow("highlight text") << clHighlightText << active << int(QPalette::HighlightedText);
    QTest::newRow("button shadow") << static_cast<int>(0x80000010) << active << int(QPalette::Dark);
    QTest::newRow("button text") << static_cast<int>(0x80000012) << active
                                 << int(QPalette::ButtonText);
    // The one row outside the active group: index 17 takes the disabled text colour, so it must
    // come out blue.
    QTest::newRow("grey text") << static_cast<int>(0x80000011) << int(QPalette::Disabled)
                               << int(QPalette::Text);
    QTest::newRow("only the lowest byte counts")
        << static_cast<int>(0xFFABCD0F) << active << int(QPalette::Button);
    // -241 is 0xFFFFFF0F in 32 bits, and its lowest byte 0x0F is 15.
    QTest::newRow("-241 names index 15") << -241 << active << int(QPalette::Button);
}

void SystemColoursTest::resolvesSystemColours() {
    QFETCH(int, value);
    QFETCH(int, group);
    QFETCH(int, role);
    const QPalette palette = distinctPalette();
    QCOMPARE(resolveColour(value, palette), palette.color(static_cast<QPalette::ColorGroup>(group),
                                                          static_cast<QPalette::ColorRole>(role)));
}

void SystemColoursTest::unknownSystemIndexPaintsBlack_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("index 25") << static_cast<int>(0x80000019);
    QTest::newRow("index 31") << static_cast<int>(0x8000001F);
    // -1 has all bits set, so its lowest byte is 255.
    QTest::newRow("index 255 (-1)") << -1;
}

void SystemColoursTest::unknownSystemIndexPaintsBlack() {
    QFETCH(int, value);
    QCOMPARE(resolveColour(value, distinctPalette()), QColor(Qt::black));
}

void SystemColoursTest::colourValueIsRedInTheLowestByte() {
    QCOMPARE(colourValue(QColor(255, 0, 0)), 255);
    QCOMPARE(colourValue(QColor(0x56, 0x34, 0x12)), 0x00123456);
    QCOMPARE(colourValue(QColor(255, 255, 255)), 16777215);
}

QTEST_MAIN(SystemColoursTest)
#include "system_colours_test.moc"
