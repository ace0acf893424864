// Texts laid out once and painted many times. A document of many count sheets paints the same
// headings, clock times, hours and, day after day, many of the same counts and shares; QPainter
// would find the glyphs of each one anew (Qt's shaping of a text costs more than painting it).
// The layouts are kept per font and device resolution, the least recently used given up first.
#pragma once

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;

class LaidOutTexts {
public:
    // How many texts each font keeps: the hours, clock times and shares of a sheet, and the
    // counts of many days.
    static constexpr int kTextsPerFont = 4096;

    LaidOutTexts();
    ~LaidOutTexts();
    LaidOutTexts(const LaidOutTexts&) = delete;
    LaidOutTexts& operator=(const LaidOutTexts&) = delete;

    // The text's advance, as QFontMetricsF(font, device).horizontalAdvance(text) gives it.
    double width(const QString& text, const QFont& font, const QPaintDevice* device);

    // Paints the text in the painter's font and pen exactly as
    // painter.drawText(box, flags, text) does. The cached way takes one line that never clips
    // (Qt::TextDontClip, no wrapping, no mnemonics); any other text or flags are handed to
    // drawText itself.
    void draw(QPainter& painter, const QRectF& box, int flags, const QString& text);

private:
    struct FontTexts;
    const QTextLayout* layoutOf(const QString& text, const QFont& font, const QPaintDevice* device,
                                Qt::LayoutDirection direction);

    std::vector<std::unique_ptr<FontTexts>> fonts_;
    FontTexts* last_ = nullptr;
};
