#include "platform/file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/save_names.h"

namespace {

QString FilterOf(FileDialog::Files files) {
    return files == FileDialog::Files::Pdf
               ? QCoreApplication::translate("FileDialog", "PDF Files (*.pdf)")
               : QCoreApplication::translate("FileDialog", "Simulation Files (*.Sim)");
}

QString TitleOf(FileDialog::Kind kind) {
    return kind == FileDialog::Kind::Save ? QCoreApplication::translate("FileDialog", "Save As")
                                          : QCoreApplication::translate("FileDialog", "Open");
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
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    // The titles Qt's own dialog takes, set here so that every platform's dialog shows one: a
    // desktop's dialog (GTK's, Windows') given none would show a blank caption.
    dialog.setWindowTitle(TitleOf(kind_));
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

std::string FileNameOfAddress(const QUrl& address) {
#ifndef _WIN32
    const QString host = address.host();
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return QByteArray::fromPercentEncoding(address.path(QUrl::FullyEncoded).toLatin1())
            .toStdString();
    }
#endif
    return EncodeFileName(address.toLocalFile());
}

QString DecodeFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}
