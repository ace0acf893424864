#include "platform/file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString FilterOf(TFileDialog::Files files) {
    return files == TFileDialog::Files::Pdf ? QStringLiteral("PDF Files (*.pdf)")
                                            : QStringLiteral("Simulation Files (*.Sim)");
}

QString ExtensionOf(TFileDialog::Files files) {
    return files == TFileDialog::Files::Pdf ? QStringLiteral("pdf") : QStringLiteral("Sim");
}

}  // namespace

TFileDialog::TFileDialog(Kind kind, QWidget* owner, const QString& objectName, Files files)
    : QObject(owner), kind_(kind), files_(files), owner_(owner) {
    setObjectName(objectName);
}

// A name typed without an extension comes back with the default one (".Sim", ".pdf").
QString TFileDialog::WithDefaultExtension(const QString& path) const {
    return QFileInfo(path).fileName().contains('.') ? path : path + '.' + ExtensionOf(files_);
}

bool TFileDialog::Execute() {
    // No title of its own: the system's ("Save As", "Open") applies.
    QFileDialog dialog(owner_);
    dialog.setObjectName(objectName());
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(FilterOf(files_));
    dialog.setDefaultSuffix(ExtensionOf(files_));
    dialog.setSizeGripEnabled(true);
    // The first time in the program's current folder, then where the last confirmed file is.
    const QString folder =
        fileName_.isEmpty() ? QDir::currentPath() : QFileInfo(fileName_).absolutePath();
    dialog.setDirectory(folder);
    if (!suggestedName_.isEmpty()) {
        dialog.selectFile(QDir(folder).filePath(suggestedName_));
    } else if (!fileName_.isEmpty()) {
        dialog.selectFile(fileName_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ =
        WithDefaultExtension(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    return true;
}

// The name as the host file calls take it: UTF-8 on Windows (they widen it to UTF-16), the
// locale's file name encoding elsewhere.
std::string TFileDialog::FileName() const {
#ifdef _WIN32
    return fileName_.toStdString();
#else
    return QFile::encodeName(fileName_).toStdString();
#endif
}

QString DecodeFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}
