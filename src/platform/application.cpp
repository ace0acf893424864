#include "platform/application.h"

#include <QDir>
#include <QIcon>

#include "core/failure_text.h"
#include "platform/message_boxes.h"
#include "platform/readable_tips.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(ApplicationTitle(argc > 0 ? argv[0] : ""))) {
    setWindowIcon(ProgramIcon());
    KeepToolTipsReadable(*this);
    // Lets the desktop match the windows to the installed menu entry and its icon.
    setDesktopFileName(QStringLiteral("traffic-counts"));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const QFileInfo& image : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        icon.addFile(image.filePath());
    }
    return icon;
}

void TApplication::Guard(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        ShowFailure(failure.what());
    }
}

void TApplication::ShowFailure(const std::string& message) {
    ShowFailureText(QString::fromLatin1(FailureBoxText(message)));
}

void TApplication::ShowFailureText(const QString& text) {
    const auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    ShowFailureBox(app ? app->Title() : QString(), text);
}

void TApplication::ShowNotice(const QString& text) {
    const auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    ShowNoticeBox(app ? app->Title() : QString(), text);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowFailure(failure.what());
        return true;
    }
}
