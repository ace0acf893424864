// A line of text with a name of its own for screen readers, such as "Day's totals" for the line
// of the day's totals: Qt gives a named label's name alone, and its text not at all. Here the
// text is the label's text, which screen readers read whole, by word or by character.
#pragma once

#include <QLabel>

class NamedLabel : public QLabel {
    Q_OBJECT

public:
    NamedLabel(const QString& name, QWidget* parent);

    // Shows `text` and tells screen readers that it changed.
    void showText(const QString& text);
};
