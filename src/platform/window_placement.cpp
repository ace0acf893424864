#include "platform/window_placement.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace {

constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedFontPixels = 11;
constexpr double kDesignedDpi = 96.0;
constexpr int kFramePollMs = 10;
constexpr int kFramePolls = 50;

const QScreen* screenOf(const QWidget* window) {
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

bool hasFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && !handle->frameMargins().isNull();
}

}  // namespace

void whenFramed(QWidget* window, const std::function<void(QMargins)>& framed) {
    if (hasFrame(window)) {
        framed(window->windowHandle()->frameMargins());
        return;
    }
    auto* poll = new QTimer(window);
    poll->setInterval(kFramePollMs);
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, polls, framed] {
        if (!hasFrame(window) && ++*polls < kFramePolls) return;
        poll->stop();
        poll->deleteLater();
        framed(hasFrame(window) ? window->windowHandle()->frameMargins() : QMargins());
    });
    poll->start();
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                 area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void placeOnActiveScreen(QWidget* window) {
    const QWidget* active = QApplication::activeWindow();
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect monitor = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(monitor.left() + (monitor.width() - size.width()) / 2,
                 monitor.top() + (monitor.height() - size.height()) / 3);
}

void showCentred(QWidget* window, const std::function<void(QMargins frame)>& fit) {
    fit(QMargins());
    centreOnScreen(window);
    window->show();
    whenFramed(window, [window, fit](QMargins frame) {
        if (frame.isNull()) return;
        fit(frame);
        centreOnScreen(window);
    });
}

void keepOnScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect outer = window->frameGeometry();
    const int left =
        std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(left, top) != outer.topLeft()) window->move(left, top);
}

void RememberedPlace::remember(const QWidget* window) {
    place_ = window->pos();
    known_ = true;
}

bool RememberedPlace::putBack(QWidget* window) const {
    if (!known_) return false;
    window->move(place_);
    keepOnScreen(window);
    return true;
}

QMargins frameOf(const QWidget* window) {
    return hasFrame(window) ? window->windowHandle()->frameMargins() : QMargins();
}

QSize clientRoom(const QWidget* window, QMargins frame) {
    const QScreen* screen = screenOf(window);
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size().shrunkBy(frame);
}

namespace {

// The windows were laid out in "MS Sans Serif", a bitmap font that comes in a few pixel sizes
// only: it can be drawn neither smaller nor at 125% or 150%. On Windows they use its scalable
// twin, "Microsoft Sans Serif" (the same metrics: text 13 pixels high and "999" 18 pixels wide at
// 11), and where that is missing Tahoma, of nearly the same metrics, else the system's dialog
// font. Other hosts get Liberation Sans, whose digits and letters are as wide as the designed
// font's at the designed size, so the whole day fits the grid as designed; where it is missing,
// the default sans-serif family, and the layout follows that font's own widths.
QFont windowFontFamily() {
#ifdef _WIN32
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (const char* family : {"Microsoft Sans Serif", "Tahoma"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font = QFont(QString::fromLatin1(family));
            break;
        }
    }
#else
    const QString sameWidths = QStringLiteral("Liberation Sans");
    QFont font(QFontDatabase::hasFamily(sameWidths) ? sameWidths : QStringLiteral("Sans Serif"));
#endif
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont defaultWindowFont(const QWidget* window) {
    QFont font = windowFontFamily();
    const double dpi = window ? window->logicalDpiY() : kDesignedDpi;
    font.setPixelSize(static_cast<int>(kDesignedFontPixels * dpi / kDesignedDpi + 0.5));
    return font;
}

// On Windows Qt draws text through DirectWrite at 125% and more, and through GDI at 100%, and
// the two give a font different line metrics (under Wine, Tahoma at 11 pixels is 13 high through
// GDI and 10.7 through DirectWrite): the windows would shrink where they are to scale by the
// screen's factor. The text height is GDI's at every scale (Qt's engine for full hinting).
double fontScale(const QFont& font) {
    QFont measured = font;
#ifdef _WIN32
    measured.setHintingPreference(QFont::PreferFullHinting);
#endif
    return static_cast<double>(QFontMetrics(measured).height()) / kDesignedTextHeight;
}

int scaled(int designed, double scale) { return static_cast<int>(designed * scale); }

QSize scaled(QSize designed, double scale) {
    return QSize(scaled(designed.width(), scale), scaled(designed.height(), scale));
}

QRect scaled(const QRect& designed, double scale) {
    return QRect(QPoint(scaled(designed.left(), scale), scaled(designed.top(), scale)),
                 scaled(designed.size(), scale));
}

QSize holdingSize(QSize designedOuter, QMargins frame, double scale, QSize contents, QSize room) {
    return scaled(designedOuter.shrunkBy(frame), scale).expandedTo(contents).boundedTo(room);
}

ClearPlacement placeClearOf(const QRect& keep, QSize preferred, QSize minimum, const QRect& area) {
    const QSize want = preferred.boundedTo(area.size());
    const QSize least = minimum.boundedTo(want);
    auto across = [&](int left, int width) {
        return std::clamp(left, area.left(), area.right() + 1 - width);
    };
    auto down = [&](int top, int height) {
        return std::clamp(top, area.top(), area.bottom() + 1 - height);
    };
    auto below = [&](const QRect& over, QSize size) {
        return QRect(QPoint(across(over.left(), size.width()), over.bottom() + 1), size);
    };
    auto beside = [&](bool right, QSize size) {
        const int left = right ? keep.right() + 1 : keep.left() - size.width();
        return QRect(QPoint(left, down(keep.top(), size.height())), size);
    };
    const int roomBelow = area.bottom() - keep.bottom();
    const int roomRight = area.right() - keep.right();
    const int roomLeft = keep.left() - area.left();
    if (roomBelow >= want.height()) return {below(keep, want), keep.topLeft()};
    if (roomRight >= want.width()) return {beside(true, want), keep.topLeft()};
    if (roomLeft >= want.width()) return {beside(false, want), keep.topLeft()};

    const int raisedTop = std::max(
        area.top(), std::min(keep.top(), area.bottom() + 1 - keep.height() - want.height()));
    const QRect raised(QPoint(keep.left(), raisedTop), keep.size());
    const int roomUnderRaised = area.bottom() - raised.bottom();
    if (roomUnderRaised >= least.height()) {
        return {below(raised, QSize(want.width(), std::min(want.height(), roomUnderRaised))),
                raised.topLeft()};
    }
    const bool right = roomRight >= roomLeft;
    const int side = right ? roomRight : roomLeft;
    if (side >= least.width()) {
        return {beside(right, QSize(std::min(want.width(), side), want.height())),
                keep.topLeft()};
    }
    return {QRect(QPoint(across(keep.left(), least.width()), area.bottom() + 1 - least.height()),
                  least),
            raised.topLeft()};
}

void showClearOf(QWidget* window, QWidget* keep, QSize preferredClient, QSize minimumClient) {
    QScreen* screen = keep->screen();
    window->setScreen(screen);
    auto place = [window, keep, screen, preferredClient, minimumClient](QMargins frame) {
        const ClearPlacement placed =
            placeClearOf(keep->frameGeometry(), preferredClient.grownBy(frame),
                         minimumClient.grownBy(frame), screen->availableGeometry());
        if (placed.keepTopLeft != keep->frameGeometry().topLeft()) keep->move(placed.keepTopLeft);
        window->resize(placed.window.size().shrunkBy(frame));
        window->move(placed.window.topLeft());
    };
    const QMargins assumed = frameOf(keep);
    place(assumed);
    window->show();
    whenFramed(window, [place, assumed](QMargins frame) {
        if (!frame.isNull() && frame != assumed) place(frame);
    });
}
