#include "platform/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "platform/core_texts.h"
#include "platform/window_placement.h"

namespace {

// The width a window manager's title bar needs for the box's title: the text in a bold face of
// the application's font (title bars are commonly bold), and beside it the window icon, up to
// three frame buttons and the margins, each about a title bar's height.
int titleBarWidth(const QWidget* box) {
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(box->windowTitle());
    const int button = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    return text + 5 * button;
}

// Qt centres a box over its parent and guesses the frame; this one centres itself on the
// screen once the window manager has framed it. Qt sizes a box by its text and buttons alone,
// so a short message under a long title had its title cut; an empty row as wide as the title
// needs keeps it whole.
class ScreenCentredBox : public QMessageBox {
public:
    ScreenCentredBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                     QWidget* parent = nullptr)
        : QMessageBox(icon, title, text, buttons, parent) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            grid->addItem(new QSpacerItem(titleBarWidth(this), 0), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        whenFramed(this, [this](QMargins) { centreOnScreen(this); });
    }
};

}  // namespace

// The message is the error report's: each of its lines, after a line feed and a carriage return,
// is one of the report's texts, shown in the user's language on a line of its own.
void WarningBox::showWarning(const std::string& message) {
    ScreenCentredBox box(QMessageBox::Warning, QCoreApplication::translate("WarningBox", "Warning"),
                         errorReportMessage(message), QMessageBox::Ok | QMessageBox::Cancel,
                         owner_);
    box.setObjectName("WarningBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showFailureBox(const QString& title, const QString& text) {
    ScreenCentredBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setObjectName("FailureBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showNoticeBox(const QString& title, const QString& text) {
    ScreenCentredBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    box.setObjectName("NoticeBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
