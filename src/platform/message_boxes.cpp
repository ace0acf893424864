#include "message_boxes.h"

#include <QMessageBox>

#include "window_placement.h"

namespace {

// Qt centres a box over its parent and guesses the frame; this one centres itself on the
// screen once the window manager has framed it.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        WhenFramed(this, [this](QMargins) { CentreOnScreen(this); });
    }
};

}  // namespace

void TWarningBox::ShowWarning(const std::string& message) {
    // Each line feed and carriage return pair is one line break.
    QString text = QString::fromLatin1(message);
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    ScreenCentredBox box(QMessageBox::Warning, QStringLiteral("Warning"), text,
                         QMessageBox::Ok | QMessageBox::Cancel, owner_);
    box.setObjectName("WarningBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowFailureBox(const QString& title, const QString& text) {
    ScreenCentredBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setObjectName("FailureBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
