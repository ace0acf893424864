#include "platform/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/save_names.h"

namespace {

QString filterOf(FileDialog::Files files) {
    return files == FileDialog::Files::Pdf
               ? QCoreApplication::translate("FileDialog", "PDF Files (*.pdf)")
               : QCoreApplication::translate("FileDialog", "Simulation Files (*.Sim)");
}

QString titleOf(FileDialog::Kind kind) {
    return kind == FileDialog::Kind::Save ? QCoreApplication::translate("FileDialog", "Save As")
                                          : QCoreApplication::translate("FileDialog", "Open");
}

QString extensionOf(FileDialog::Files files) {
    return files == FileDialog::Files::Pdf ? QStringLiteral("pdf") : QStringLiteral("Sim");
}

}  // namespace

FileDialog::FileDialog(Kind kind, QWidget* owner, const QString& objectName, Files files)
    : QObject(owner), kind_(kind), files_(files), owner_(owner) {
    setObjectName(objectName);
}

bool FileDialog::exec() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    // The titles Qt's own dialog takes, set here so that every platform's dialog shows one: a
    // desktop's dialog (GTK's, Windows') given none would show a blank caption.
    dialog.setWindowTitle(titleOf(kind_));
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(filterOf(files_));
#ifndef _WIN32
    // Windows' own dialog would add the extension to "a.Sim." as well, before the trailing dot
    // is dropped; there the rule below alone adds it.
    dialog.setDefaultSuffix(extensionOf(files_));
#endif
    dialog.setSizeGripEnabled(true);
    // A suggested path's folder; otherwise the program's current folder the first time, then
    // where the last confirmed file is.
    const QString folder = !suggestedPath_.isEmpty() ? QFileInfo(suggestedPath_).absolutePath()
                           : fileName_.isEmpty()     ? QDir::currentPath()
                                                     : QFileInfo(fileName_).absolutePath();
    dialog.setDirectory(folder);
    if (!suggestedPath_.isEmpty()) {
        dialog.selectFile(QFileInfo(suggestedPath_).absoluteFilePath());
    } else if (!suggestedName_.isEmpty()) {
        dialog.selectFile(QDir(folder).filePath(suggestedName_));
    } else if (!fileName_.isEmpty()) {
        dialog.selectFile(fileName_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = decodeFileName(withExtension(
        encodeFileName(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath()),
        extensionOf(files_).toStdString()));
    return true;
}

std::string FileDialog::fileName() const { return encodeFileName(fileName_); }

std::string encodeFileName(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

std::string fileNameOfAddress(const QUrl& address) {
#ifndef _WIN32
    const QString host = address.host();
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1())
            .toStdString();
    }
#endif
    return encodeFileName(address.toLocalFile());
}

QString decodeFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}
