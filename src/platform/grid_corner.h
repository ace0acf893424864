// The grid's corner above the labels, painted as a fixed cell with its text ("Hours"), which also
// names it for screen readers (grid_accessibility.h gives it to them as the table's caption).
// QTableView has no text of its own for its corner: the corner is its corner button, disabled,
// with this text painted over it.
#pragma once

#include <QObject>
#include <QString>

#include "platform/fitted_text.h"

class QAbstractButton;
class QTableView;

class GridCorner : public QObject {
public:
    // The corner of this view, painted in the view's font and palette.
    explicit GridCorner(QTableView* view);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    // The widget the corner is painted on; null for a view without a corner button.
    QAbstractButton* widget() const { return button_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view_;
    QAbstractButton* button_;
    QString text_;
    FittedText fitted_;
};
