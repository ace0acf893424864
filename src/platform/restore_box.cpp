#include "platform/restore_box.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <exception>
#include <memory>

#include "platform/application.h"
#include "platform/file_dialogs.h"

namespace {

QString programTitle() {
    const auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    return app ? app->title() : QString();
}

QString notWholeText(const std::string& file) {
    const QFileInfo target(decodeFileName(file));
    return QCoreApplication::translate(
               "RestoreBox", "The file \"%1\" in %2 is not whole: a save into it was interrupted.")
        .arg(target.fileName(), QDir::toNativeSeparators(target.absolutePath()));
}

QString nameOf(const std::string& backup) { return QFileInfo(decodeFileName(backup)).fileName(); }

QString reason(NotItsBackup why) {
    switch (why) {
        case NotItsBackup::NoRegularFile:
            return QCoreApplication::translate("RestoreBox", "it is no regular file");
        case NotItsBackup::TooLarge:
            return QCoreApplication::translate("RestoreBox",
                                               "it is larger than any simulation file");
        case NotItsBackup::OtherOwner:
            return QCoreApplication::translate("RestoreBox", "it belongs to another user");
        case NotItsBackup::OtherGroupOrBits:
            return QCoreApplication::translate("RestoreBox",
                                               "its group or permissions are not the file's");
    }
    return {};
}

}  // namespace

bool RestoreBox::askRestore(const std::string& file, const std::string& backup) {
    const QString detail =
        QCoreApplication::translate(
            "RestoreBox",
            "The backup \"%1\" beside it holds the file as it was before that save. "
            "Restore the file from the backup?")
            .arg(nameOf(backup));
    QMessageBox box(QMessageBox::Question, programTitle(), notWholeText(file),
                    QMessageBox::NoButton, owner_);
    box.setObjectName("RestoreBox");
    box.setInformativeText(detail);
    QPushButton* restore = box.addButton(QCoreApplication::translate("RestoreBox", "Restore"),
                                         QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QCoreApplication::translate("RestoreBox", "Keep as it is"),
                                      QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(keep);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == restore;
}

void RestoreBox::tellNotItsBackup(const std::string& file, const std::string& backup,
                                  NotItsBackup why) {
    const QString detail =
        QCoreApplication::translate(
            "RestoreBox",
            "\"%1\" beside it is not the file's backup: %2. It is left as it is, and nothing is "
            "restored.")
            .arg(nameOf(backup), reason(why));
    QMessageBox box(QMessageBox::Warning, programTitle(), notWholeText(file), QMessageBox::Ok,
                    owner_);
    box.setObjectName("NotItsBackupBox");
    box.setInformativeText(detail);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::int32_t RestoreBox::runRestore(const std::function<std::int32_t()>& restore) {
    std::int32_t result = 0;
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result = restore();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop waiting;
    QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursorBack = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    worker->start();
    // The thread may have ended before the loop runs; finished has then been posted to it.
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (failure) std::rethrow_exception(failure);
    return result;
}
