/*
 * Asks in a modal box whether to restore a file from its backup and returns the answer, touching
 * neither file itself.
 */
#include "platform/restore_box.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "platform/application.h"
#include "platform/file_dialogs.h"

bool RestoreBox::AskRestore(const std::string& file, const std::string& backup) {
    const QFileInfo target(DecodeFileName(file));
    // Both values go into one arg call: with chained calls, a "%2" within the file name would be
    // taken for the second placeholder.
    const QString text =
        QStringLiteral("The file \"%1\" in %2 is not whole: a save into it was interrupted.")
            .arg(target.fileName(), QDir::toNativeSeparators(target.absolutePath()));
    const QString detail =
        QStringLiteral(
            "The backup \"%1\" beside it holds the file as it was before that save. "
            "Restore the file from the backup?")
            .arg(QFileInfo(DecodeFileName(backup)).fileName());
    // The cast gives null when the application object is of another class; the title is then
    // empty.
    const auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    QMessageBox box(QMessageBox::Question, app ? app->title() : QString(), text,
                    QMessageBox::NoButton, owner_);
    box.setObjectName("RestoreBox");
    box.setInformativeText(detail);
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Keep as it is"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(keep);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // With custom buttons exec's result is no standard button code, so the clicked button itself
    // is compared.
    return box.clickedButton() == restore;
}
