// The street of the simulation: a road across the view with two lanes and a crossing, cars
// driving along the lanes and people walking over the crossing, on the grid's colour. It paints
// the shapes it is given; between two frames it repaints only the places where shapes were and
// are, so a frame costs little more than its shapes. Its road and walks are laid out in the
// playback model's fractions, and it tells the model where it has drawn the crossing.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "core/day_playback.h"

// The colours the street is painted in, resolved. An outline that is not valid is not drawn.
struct StreetColours {
    QColor background;
    QColor markings;  // kerbs, lane line and crossing
    QColor cars;
    QColor carOutline;
    QColor people;
    QColor personOutline;
};

// Cars on `background`, people on it and on cars: a shape whose colour cannot be told from the
// background (or a person's from the cars') gets an outline in black or white, whichever
// stands out from its own colour.
StreetColours streetColoursFor(const QColor& background, const QColor& cars, const QColor& people);

// One car or person filling `area`, as the street paints it.
void paintTraveller(QPainter& painter, Traveller kind, const QRectF& area,
                    const StreetColours& colours);

// A car or a person on the street's background, as the legend's key to the shapes.
class ShapeKey : public QWidget {
public:
    ShapeKey(Traveller kind, QWidget* parent);
    void setColours(const StreetColours& colours);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Traveller kind_;
    StreetColours colours_;
};

class StreetView : public QWidget {
    Q_OBJECT

public:
    explicit StreetView(QWidget* parent = nullptr);

    void setColours(const StreetColours& colours);
    // Shows these shapes from now on, repainting where the last ones were and where these are.
    void showShapes(const std::vector<ShapeOnStreet>& shapes);

    QSize sizeHint() const override { return {600, 220}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

    // Where a shape is painted in the view as it is now sized.
    QRectF shapeRect(const ShapeOnStreet& shape) const;

    // The car's length and the crossing's place as drawn, for the playback model.
    StreetPlan plan() const;

signals:
    // The view has been laid out afresh: plan() has changed.
    void planChanged();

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
    static Layout layOut(const QSize& size);
    void paintStreet(QPainter& painter) const;
    QRegion shapesRegion() const;

    Layout layout_;
    StreetColours colours_;
    std::vector<ShapeOnStreet> shapes_;
    QRegion painted_;  // where the shown shapes were painted
};
