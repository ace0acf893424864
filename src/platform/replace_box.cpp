#include "platform/replace_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "platform/application.h"

bool askReplaceWithPdf(QWidget* owner, const QString& file) {
    const QFileInfo target(file);
    const QString text =
        QCoreApplication::translate("ReplaceBox", "The file \"%1\" in %2 is not a PDF.")
            .arg(target.fileName(), QDir::toNativeSeparators(target.absolutePath()));
    const auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    QMessageBox box(QMessageBox::Question, app ? app->title() : QString(), text,
                    QMessageBox::NoButton, owner);
    box.setObjectName("ReplaceBox");
    box.setInformativeText(QCoreApplication::translate(
        "ReplaceBox", "Replace it with the count sheet? What it holds now would be lost."));
    QPushButton* replace = box.addButton(QCoreApplication::translate("ReplaceBox", "Replace"),
                                         QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("ReplaceBox", "Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == replace;
}
