#include "platform/grid_corner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QTableView>

#include "platform/grid_header.h"

// The corner button is the view's only direct child that is a button.
GridCorner::GridCorner(QTableView* view)
    : QObject(view),
      view_(view),
      button_(view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    view->setCornerButtonEnabled(false);
    if (button_) button_->installEventFilter(this);
}

void GridCorner::setText(const QString& text) {
    text_ = text;
    if (!button_) return;
    button_->setAccessibleName(text);
    button_->update();
}

bool GridCorner::eventFilter(QObject* watched, QEvent* event) {
    if (watched != button_ || event->type() != QEvent::Paint) return false;
    QPainter painter(button_);
    painter.setFont(view_->font());
    paintFixedCell(painter, button_->rect(), text_, view_->palette(), fitted_);
    return true;
}
