// A paint device that keeps every text painted on it with the box it takes on the page and its
// font, and every straight line, so that tests can read a painted sheet's texts, check that none
// is cut or lies over another, and find its rules.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <algorithm>
#include <vector>

class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box;  // from the ascent to the descent, as wide as the text advances
        QFont font;
    };

    TextRecorder(QSize size, int dpi) : size_(size), dpi_(dpi), engine_(this) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }

    const std::vector<Text>& texts() const { return texts_; }
    const std::vector<QLineF>& lines() const { return lines_; }

    // The texts that read `text`, in the order they were painted.
    std::vector<Text> textsReading(const QString& text) const {
        std::vector<Text> found;
        for (const Text& t : texts_) {
            if (t.text == text) found.push_back(t);
        }
        return found;
    }

    // The texts on the line of the first text that reads `first` and starts at the page's left,
    // left to right.
    QStringList lineStartingWith(const QString& first) const {
        QStringList texts;
        for (const Text& t : lineOf(first)) texts << t.text;
        return texts;
    }

    // The same line's texts with their boxes and fonts.
    std::vector<Text> lineOf(const QString& first) const {
        const auto start = std::find_if(texts_.begin(), texts_.end(), [&](const Text& t) {
            return t.text == first && t.box.left() < 1;
        });
        if (start == texts_.end()) return {};
        std::vector<Text> line;
        for (const Text& t : texts_) {
            if (std::abs(t.box.center().y() - start->box.center().y()) < 1) line.push_back(t);
        }
        std::sort(line.begin(), line.end(),
                  [](const Text& a, const Text& b) { return a.box.left() < b.box.left(); });
        return line;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                return size_.width() * 254 / (dpi_ * 10);
            case PdmHeightMM:
                return size_.height() * 254 / (dpi_ * 10);
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) {
                owner_->lines_.push_back(painter()->transform().map(lines[i]));
            }
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            owner_->texts_.push_back(
                {item.text(), painter()->transform().mapRect(box), item.font()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* owner_;
    };

    QSize size_;
    int dpi_;
    mutable Engine engine_;
    std::vector<Text> texts_;
    std::vector<QLineF> lines_;
};
