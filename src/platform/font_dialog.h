// The font dialog of Layout -> Fonts: Qt's font dialog with a smallest and a largest size, as
// the windows stay usable only between them. Ok on a size outside them says so and leaves the
// dialog open, as Windows' own font dialog does with its size limits.
#pragma once

#include <QFontDialog>

class LimitedFontDialog : public QFontDialog {
    Q_OBJECT

public:
    // Sizes in pixels on the dialog's screen; the dialog itself shows points.
    LimitedFontDialog(QWidget* parent, int minimumPixels, int maximumPixels);

    // Whether `font`, drawn on this dialog's screen, is within the limits.
    bool allows(const QFont& font) const;

    void done(int result) override;

private:
    double pixelsOf(const QFont& font) const;
    QString limitsText() const;

    int minimumPixels_;
    int maximumPixels_;
};
