#include "message_boxes.h"

#include <QMessageBox>

void TWarningBox::ShowWarning(const std::string& message) {
    // Each line feed and carriage return pair is one line break.
    QString text = QString::fromLatin1(message);
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, owner_);
    box.setObjectName("WarningBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
