#include "gui/laid_out_texts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>

namespace {

// As wide as QPainter lets a line be when it does not wrap.
constexpr double kUnwrappedLineWidth = 0x01000000;

// The flags the cached way paints as drawText does: left, right or centred, top, bottom or
// centred, and never clipped.
constexpr int kAlignments = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop |
                            Qt::AlignBottom | Qt::AlignVCenter;

// QPainter::drawText changes these characters before it lays a text out (line ends, tabs,
// mnemonics' ampersands, the marks between a text's variants) or breaks the line at them.
bool isPlainLine(const QString& text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\r':
            case u'\n':
            case u'\t':
            case u'&':
            case 0x9c:
            case QChar::LineSeparator:
            case QChar::ParagraphSeparator:
                return false;
            default:
                break;
        }
    }
    return true;
}

bool takesCachedWay(const QPainter& painter, int flags, const QString& text) {
    return (flags & ~kAlignments) == Qt::TextDontClip &&
           painter.layoutDirection() != Qt::RightToLeft && isPlainLine(text);
}

// One line laid out as QPainter::drawText lays out a text that does not wrap.
std::unique_ptr<QTextLayout> laidOutLine(const QString& text, const QFont& font,
                                         Qt::LayoutDirection direction) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(kUnwrappedLineWidth);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

}  // namespace

// The layouts of one font at one resolution (a font's metrics depend on both) in one direction.
struct LaidOutTexts::FontTexts {
    FontTexts(const QFont& f, const QPaintDevice* device, Qt::LayoutDirection l)
        : font(f),
          bound(f, device),
          dpi(device->logicalDpiY()),
          direction(l),
          layouts(kTextsPerFont) {}
    QFont font;   // as the painter or the measure gave it
    QFont bound;  // bound to the resolution
    int dpi;
    Qt::LayoutDirection direction;
    QCache<QString, QTextLayout> layouts;

    bool holds(const QFont& f, const QPaintDevice* device, Qt::LayoutDirection l) const {
        return dpi == device->logicalDpiY() && direction == l && (font.isCopyOf(f) || font == f);
    }
};

LaidOutTexts::LaidOutTexts() = default;
LaidOutTexts::~LaidOutTexts() = default;

const QTextLayout* LaidOutTexts::layoutOf(const QString& text, const QFont& font,
                                          const QPaintDevice* device,
                                          Qt::LayoutDirection direction) {
    // Texts come in runs of one font: the last one's first.
    if (!last_ || !last_->holds(font, device, direction)) {
        last_ = nullptr;
        for (const auto& candidate : fonts_) {
            if (candidate->holds(font, device, direction)) last_ = candidate.get();
        }
        if (!last_) {
            fonts_.push_back(std::make_unique<FontTexts>(font, device, direction));
            last_ = fonts_.back().get();
        }
    }
    if (const QTextLayout* known = last_->layouts.object(text)) return known;
    QTextLayout* layout = laidOutLine(text, last_->bound, direction).release();
    last_->layouts.insert(text, layout);
    return layout;
}

double LaidOutTexts::width(const QString& text, const QFont& font, const QPaintDevice* device) {
    if (text.isEmpty()) return 0;
    if (!isPlainLine(text)) return QFontMetricsF(font, device).horizontalAdvance(text);
    // Measured in the direction QFontMetricsF measures in: the text's own.
    return layoutOf(text, font, device, Qt::LayoutDirectionAuto)->lineAt(0).horizontalAdvance();
}

void LaidOutTexts::draw(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen) return;
    if (!takesCachedWay(painter, flags, text)) {
        painter.drawText(box, flags, text);
        return;
    }
    const QTextLine line =
        layoutOf(text, painter.font(), painter.device(), painter.layoutDirection())->lineAt(0);
    // Placed in the box as drawText places its one line.
    const double height = line.ascent() + line.descent();
    const double advance = line.horizontalAdvance();
    double x = 0;
    double y = 0;
    if (flags & Qt::AlignBottom) {
        y = box.height() - height;
    } else if (flags & Qt::AlignVCenter) {
        y = (box.height() - height) / 2;
    }
    if (flags & Qt::AlignRight) {
        x = box.width() - advance;
    } else if (flags & Qt::AlignHCenter) {
        x = (box.width() - advance) / 2;
    }
    line.draw(&painter, QPointF(box.x() + x, box.y() + y));
}
