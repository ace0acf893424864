#include "platform/named_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// The label's text as read-only text of one line, with no caret and nothing selected.
class NamedLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override {
        return line().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(line().size()); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        const QFontMetrics metrics(label()->font());
        const QRect room = textRoom();
        const QRect character(room.left() + metrics.horizontalAdvance(line().left(offset)),
                              room.top() + (room.height() - metrics.height()) / 2,
                              metrics.horizontalAdvance(line().mid(offset, 1)), metrics.height());
        return QRect(label()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) return offset;
        }
        return -1;
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    QString line() const { return label()->text(); }
    // Where the line is drawn: the label's contents, the text at its left edge.
    QRect textRoom() const { return label()->contentsRect(); }
};

QAccessibleInterface* namedLabelAccessibleFor(const QString& className, QObject* object) {
    if (className != QLatin1String("NamedLabel") || !object->isWidgetType()) return nullptr;
    return new NamedLabelAccessible(static_cast<QLabel*>(object));
}

}  // namespace

NamedLabel::NamedLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    static const bool accessible = (QAccessible::installFactory(namedLabelAccessibleFor), true);
    (void)accessible;
    setAccessibleName(name);
    setTextFormat(Qt::PlainText);
}

void NamedLabel::showText(const QString& text) {
    if (text == this->text()) return;
    const QString old = this->text();
    setText(text);
    QAccessibleTextUpdateEvent changed(this, 0, old, text);
    QAccessible::updateAccessibility(&changed);
}
