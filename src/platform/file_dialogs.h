// The program's file dialogs: for simulation files one entry "Simulation Files" (*.Sim), default
// extension Sim; for the count sheet's PDFs "PDF Files" (*.pdf), default extension pdf. No
// overwrite question, no existence check; titled "Save As" or "Open". Each remembers the last full
// path confirmed in it.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QString>
#include <string>

class QUrl;
class QWidget;

// A file name as fileName gives it, back as the text the user chose.
QString decodeFileName(const std::string& name);
// A name as the host file calls take it: UTF-8 on Windows (they widen it to UTF-16), the
// locale's file name encoding elsewhere.
std::string encodeFileName(const QString& name);
// The name of the local file a file: address names, as the host file calls take it. The address
// holds a POSIX name's bytes percent-encoded, so a name that is no valid text keeps them.
std::string fileNameOfAddress(const QUrl& address);

class FileDialog : public QObject {
public:
    enum class Kind { Open, Save };
    enum class Files { Simulation, Pdf };
    FileDialog(Kind kind, QWidget* owner, const QString& objectName,
               Files files = Files::Simulation);

    // The name the next exec() proposes, in the folder of the last confirmed file (the current
    // folder before the first), in place of that file's own name.
    void suggestName(const QString& name) { suggestedName_ = name; }
    // The full path the next exec() proposes, folder and name, before any suggested name; an
    // empty path leaves that to suggestName.
    void suggestPath(const QString& path) { suggestedPath_ = path; }

    // Runs the dialog modally: true when the user confirmed a name, false on cancel or when the
    // dialog could not be shown.
    bool exec();
    // The full path last confirmed in this dialog, as the host file calls take it.
    std::string fileName() const;

private:
    Kind kind_;
    Files files_;
    QWidget* owner_;
    QString fileName_;
    QString suggestedName_;
    QString suggestedPath_;
};
