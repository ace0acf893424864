// The simulation file dialogs: one entry "Simulation Files" (*.Sim), default extension Sim, no
// overwrite question, no existence check. Each remembers the last full path confirmed in it.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QString>

#include "core/seams.h"

class QWidget;

// A file name as FileName gives it, back as the text the user chose.
QString DecodeFileName(const std::string& name);
// A name as the host file calls take it: UTF-8 on Windows (they widen it to UTF-16), the
// locale's file name encoding elsewhere.
std::string EncodeFileName(const QString& name);

class TFileDialog : public QObject, public FileNameDialog {
public:
    enum class Kind { Open, Save };
    TFileDialog(Kind kind, QWidget* owner, const QString& objectName);

    bool Execute() override;
    std::string FileName() const override;

private:
    Kind kind_;
    QWidget* owner_;
    QString fileName_;
};
