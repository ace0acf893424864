#include "window_placement.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedFontPixels = 11;
constexpr double kDesignedDpi = 96.0;

void Centre(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                 area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

}  // namespace

void ShowCentred(QWidget* window, QSize outerSize) {
    window->resize(outerSize);
    Centre(window);
    window->show();
    QTimer::singleShot(0, window, [window, outerSize] {
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        if (frame.width() <= 0 && frame.height() <= 0) return;
        window->resize(outerSize - frame);
        Centre(window);
    });
}

QFont DefaultWindowFont(const QWidget* window) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    const double dpi = window ? window->logicalDpiY() : kDesignedDpi;
    font.setPixelSize(static_cast<int>(kDesignedFontPixels * dpi / kDesignedDpi + 0.5));
    return font;
}

double FontScale(const QFont& font) {
    return static_cast<double>(QFontMetrics(font).height()) / kDesignedTextHeight;
}
