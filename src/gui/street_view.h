// The street of the simulation: a road across the view with two lanes and a crossing, cars
// driving along the lanes and people walking over the crossing, on the grid's colour. It paints
// the shapes it is given; between two frames it repaints only the places where shapes were and
// are, so a frame costs little more than its shapes.
#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "core/day_playback.h"

// The colours the street is painted in, resolved. An outline that is not valid is not drawn.
struct StreetColours {
    QColor Background;
    QColor Markings;  // kerbs, lane line and crossing
    QColor Cars;
    QColor CarOutline;
    QColor People;
    QColor PersonOutline;
};

// Cars on `background`, people on it and on cars: a shape whose colour cannot be told from the
// background (or a person's from the cars') gets an outline in black or white, whichever
// stands out from its own colour.
StreetColours StreetColoursFor(const QColor& background, const QColor& cars, const QColor& people);

class StreetView : public QWidget {
    Q_OBJECT

public:
    explicit StreetView(QWidget* parent = nullptr);

    void SetColours(const StreetColours& colours);
    // Shows these shapes from now on, repainting where the last ones were and where these are.
    void ShowShapes(const std::vector<ShapeOnStreet>& shapes);

    QSize sizeHint() const override { return {600, 220}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

    // Where a shape is painted in the view as it is now sized.
    QRectF ShapeRect(const ShapeOnStreet& shape) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout {
        QRectF road;
        QRectF crossing;
        double laneHeight = 0;
        QSizeF car;
        double personDiameter = 0;
        double pavementTop = 0;  // where people start and end their walk
        double pavementBottom = 0;
    };
    static Layout LayOut(const QSize& size);
    void PaintStreet(QPainter& painter) const;
    void PaintShape(QPainter& painter, const ShapeOnStreet& shape) const;
    QRegion ShapesRegion() const;

    Layout layout_;
    StreetColours colours_;
    std::vector<ShapeOnStreet> shapes_;
    QRegion painted_;  // where the shown shapes were painted
};
