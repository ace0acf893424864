#include "platform/readable_tips.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/readable_text.h"

namespace {

class ReadableTips : public QObject {
public:
    using QObject::QObject;

protected:
    // The style polishes a widget when the widget handles its Polish event, after the filters
    // have seen it, and Qt's Windows style then gives the tip a palette of its own: the tip's
    // palette changes are watched, the change made here included (which changes nothing more).
    // Tooltips are drawn in their inactive colour group, as they never become the active window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Polish && type != QEvent::PaletteChange) ||
            !watched->inherits("QTipLabel")) {
            return false;
        }
        auto* tip = static_cast<QWidget*>(watched);
        QPalette palette = tip->palette();
        bool changed = false;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor text = palette.color(group, QPalette::ToolTipText);
            const QColor readable = readableText(text, palette.color(group, QPalette::ToolTipBase));
            if (readable == text) continue;
            palette.setColor(group, QPalette::ToolTipText, readable);
            changed = true;
        }
        if (changed) tip->setPalette(palette);
        return false;
    }
};

}  // namespace

void keepToolTipsReadable(QApplication& app) { app.installEventFilter(new ReadableTips(&app)); }
