#include "platform/font_dialog.h"

#include <QMessageBox>
#include <cmath>

namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

// Qt's own dialog on every platform: a native one closes itself before it could be held open.
LimitedFontDialog::LimitedFontDialog(QWidget* parent, int minimumPixels, int maximumPixels)
    : QFontDialog(parent), minimumPixels_(minimumPixels), maximumPixels_(maximumPixels) {
    setOption(QFontDialog::DontUseNativeDialog);
}

double LimitedFontDialog::pixelsOf(const QFont& font) const {
    if (font.pixelSize() > 0) return font.pixelSize();
    return font.pointSizeF() * logicalDpiY() / kPointsPerInch;
}

bool LimitedFontDialog::allows(const QFont& font) const {
    const double pixels = pixelsOf(font);
    return pixels >= minimumPixels_ && pixels <= maximumPixels_;
}

// The limits in the dialog's own unit, whole points as its size list offers them.
QString LimitedFontDialog::limitsText() const {
    const double pointsPerPixel = kPointsPerInch / logicalDpiY();
    const int smallest = static_cast<int>(std::ceil(minimumPixels_ * pointsPerPixel - 1e-9));
    const int largest = static_cast<int>(std::floor(maximumPixels_ * pointsPerPixel + 1e-9));
    return tr("Size must be between %1 and %2 points.").arg(smallest).arg(largest);
}

void LimitedFontDialog::done(int result) {
    if (result == QDialog::Accepted && !allows(currentFont())) {
        QMessageBox::warning(this, windowTitle(), limitsText());
        return;
    }
    QFontDialog::done(result);
}
