#include "platform/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/save_names.h"

namespace {

QString FilterOf(FileDialog::Files files) {
    return files == FileDialog::Files::Pdf ? QStringLiteral("PDF Files (*.pdf)")
                                           : QStringLiteral("Simulation Files (*.Sim)");
}

QString ExtensionOf(FileDialog::Files files) {
    return files == FileDialog::Files::Pdf ? QStringLiteral("pdf") : QStringLiteral("Sim");
}

}  // namespace

FileDialog::FileDialog(Kind kind, QWidget* owner, const QString& objectName, Files files)
    : QObject(owner), kind_(kind), files_(files), owner_(owner) {
    setObjectName(objectName);
}

bool FileDialog::Execute() {
    // No title of its own: the system's ("Save As", "Open") applies.
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(FilterOf(files_));
#ifndef _WIN32
    // Windows' own dialog would add the extension to "a.Sim." as well, before the trailing dot
    // is dropped; there the rule below alone adds it.
    dialog.setDefaultSuffix(ExtensionOf(files_));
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
    fileName_ = DecodeFileName(WithExtension(
        EncodeFileName(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath()),
        ExtensionOf(files_).toStdString()));
    return true;
}

std::string FileDialog::FileName() const { return EncodeFileName(fileName_); }

std::string EncodeFileName(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

QString DecodeFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}
