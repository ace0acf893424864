#include "gui/street_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/readable_text.h"

namespace {

constexpr double kOutline = 1.5;  // pixels

QColor faded(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

}  // namespace

StreetColours streetColoursFor(const QColor& background, const QColor& cars, const QColor& people) {
    StreetColours colours{background, inkOn(background), cars, QColor(), people, QColor()};
    if (hardToTellApart(cars, background)) colours.carOutline = inkOn(cars);
    if (hardToTellApart(people, background) || hardToTellApart(people, cars)) {
        colours.personOutline = inkOn(people);
    }
    return colours;
}

StreetView::StreetView(QWidget* parent) : QWidget(parent) {
    setObjectName("Street");
    setAccessibleName(tr("Street"));
    setAccessibleDescription(
        tr("Cars driving along the road and people walking over the crossing"));
    // Every pixel is painted: nothing needs to be cleared for us first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layout_ = layOut(size());
}

void StreetView::setColours(const StreetColours& colours) {
    colours_ = colours;
    update();
}

// People walk from pavement to pavement over the middle three quarters of the height, the road
// lying where the model's walk puts it.
StreetView::Layout StreetView::layOut(const QSize& size) {
    const double w = size.width();
    const double h = size.height();
    Layout l;
    l.pavementTop = h * 0.12;
    l.pavementBottom = h * 0.88;
    const double walk = l.pavementBottom - l.pavementTop;
    l.road = QRectF(0, l.pavementTop + kWalkRoadStart * walk, w,
                    (kWalkRoadEnd - kWalkRoadStart) * walk);
    l.laneHeight = l.road.height() / kCarLanes;
    l.car = QSizeF(l.laneHeight * 1.1, l.laneHeight * 0.5);
    l.personDiameter = 2 * kPersonRadius * walk;
    const double crossingWidth = l.road.height() * 0.8;
    l.crossing = QRectF(w * 0.62 - crossingWidth / 2, l.road.top(), crossingWidth, l.road.height());
    return l;
}

StreetPlan StreetView::plan() const {
    const double w = std::max(1, width());
    return {layout_.car.width() / w, layout_.crossing.left() / w, layout_.crossing.right() / w};
}

void StreetView::resizeEvent(QResizeEvent* event) {
    layout_ = layOut(size());
    painted_ = shapesRegion();
    QWidget::resizeEvent(event);
    emit planChanged();
}

// Lane 0 drives to the right in the lane nearer the viewer, lane 1 to the left in the far lane,
// each from just outside the view to just outside the other side. People walk from one pavement
// to the other in one of the crossing's files, even files towards the viewer, odd ones away.
QRectF StreetView::shapeRect(const ShapeOnStreet& shape) const {
    const Layout& l = layout_;
    if (shape.kind == Traveller::Car) {
        const double travel = width() + l.car.width();
        const double along = shape.progress * travel - l.car.width();
        const bool eastbound = shape.lane % 2 == 0;
        const double left = eastbound ? along : width() - along - l.car.width();
        const double laneTop = eastbound ? l.road.top() + l.laneHeight : l.road.top();
        return QRectF(QPointF(left, laneTop + (l.laneHeight - l.car.height()) / 2), l.car);
    }
    const double fileWidth = l.crossing.width() / kPersonFiles;
    const double x = l.crossing.left() + (shape.lane + 0.5) * fileWidth;
    const double walk = l.pavementBottom - l.pavementTop;
    const bool towardsViewer = shape.lane % 2 == 0;
    const double y = towardsViewer ? l.pavementTop + shape.progress * walk
                                   : l.pavementBottom - shape.progress * walk;
    const double d = l.personDiameter;
    return QRectF(x - d / 2, y - d / 2, d, d);
}

QRegion StreetView::shapesRegion() const {
    QRegion region;
    for (const ShapeOnStreet& shape : shapes_) {
        // Two pixels of room for the smoothed edge.
        region += shapeRect(shape).toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    return region;
}

void StreetView::showShapes(const std::vector<ShapeOnStreet>& shapes) {
    shapes_ = shapes;
    const QRegion now = shapesRegion();
    update(painted_ + now);
    painted_ = now;
}

void StreetView::paintStreet(QPainter& painter) const {
    const Layout& l = layout_;
    const QColor ink = colours_.markings;
    painter.setPen(QPen(ink, 2));
    painter.drawLine(l.road.topLeft(), l.road.topRight());
    painter.drawLine(l.road.bottomLeft(), l.road.bottomRight());
    QPen lane(faded(ink, 0.6), 1.5, Qt::DashLine);
    painter.setPen(lane);
    const double middle = l.road.center().y();
    painter.drawLine(QPointF(0, middle), QPointF(width(), middle));
    // The crossing's stripes run along the road, across the walkers' way.
    const int stripes = 7;
    const double stripe = l.road.height() / (2 * stripes - 1);
    for (int i = 0; i < stripes; ++i) {
        painter.fillRect(
            QRectF(l.crossing.left(), l.road.top() + 2 * i * stripe, l.crossing.width(), stripe),
            faded(ink, 0.35));
    }
}

// An outline is painted as the shape in the outline's colour with the shape's colour filled
// inside it: two fills cost far less than stroking a curved outline.
void paintTraveller(QPainter& painter, Traveller kind, const QRectF& area,
                    const StreetColours& colours) {
    const bool car = kind == Traveller::Car;
    const QColor outline = car ? colours.carOutline : colours.personOutline;
    auto fill = [&](const QRectF& rect, const QColor& colour) {
        painter.setBrush(colour);
        if (car) {
            painter.drawRoundedRect(rect, rect.height() * 0.3, rect.height() * 0.3);
        } else {
            painter.drawEllipse(rect);
        }
    };
    painter.setPen(Qt::NoPen);
    if (outline.isValid()) {
        fill(area, outline);
        fill(area.adjusted(kOutline, kOutline, -kOutline, -kOutline),
             car ? colours.cars : colours.people);
    } else {
        fill(area, car ? colours.cars : colours.people);
    }
}

ShapeKey::ShapeKey(Traveller kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShapeKey::setColours(const StreetColours& colours) {
    colours_ = colours;
    update();
}

// A car twice as long as high, a person round, both as high as the text beside them.
QSize ShapeKey::sizeHint() const {
    const int h = fontMetrics().height();
    return {kind_ == Traveller::Car ? 3 * h : h + h / 2, h + 4};
}

void ShapeKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours_.background);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height() - 4.0;
    const QSizeF size = kind_ == Traveller::Car ? QSizeF(2 * h, h * 0.9) : QSizeF(h * 0.8, h * 0.8);
    QRectF area(QPointF(), size);
    area.moveCenter(QRectF(rect()).center());
    paintTraveller(painter, kind_, area, colours_);
}

void StreetView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), colours_.background);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStreet(painter);  // clipped to what is to be repainted
    const QRect dirty = event->rect();
    // People after cars: a person on the crossing stays in view over a passing car.
    for (Traveller kind : {Traveller::Car, Traveller::Person}) {
        for (const ShapeOnStreet& shape : shapes_) {
            const QRectF area = shapeRect(shape);
            if (shape.kind == kind && area.intersects(dirty))
                paintTraveller(painter, kind, area, colours_);
        }
    }
}
