#include "platform/application.h"

#include <QDir>
#include <QIcon>

#include "core/failure_text.h"
#include "core/text_files.h"
#include "platform/core_texts.h"
#include "platform/message_boxes.h"
#include "platform/readable_tips.h"

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(applicationTitle(argc > 0 ? argv[0] : ""))) {
    setWindowIcon(programIcon());
    keepToolTipsReadable(*this);
    // Lets the desktop match the windows to the installed menu entry and its icon.
    setDesktopFileName(QStringLiteral("traffic-counts"));
}

QIcon programIcon() {
    QIcon icon;
    for (const QFileInfo& image : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        icon.addFile(image.filePath());
    }
    return icon;
}

void Application::guard(const std::function<void()>& command) {
    try {
        command();
    } catch (const IoFailure& failure) {
        showFailureText(failureBoxMessage(failure.code()));
    } catch (const std::exception& failure) {
        showFailure(failure.what());
    }
}

// A failure of the host's file calls is known by its code, whose text the user's language has;
// any other failure's message is shown as it stands.
void Application::showFailure(const std::string& message) {
    showFailureText(withFullStop(QString::fromLatin1(message)));
}

void Application::showFailureText(const QString& text) {
    const auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    showFailureBox(app ? app->title() : QString(), text);
}

void Application::showNotice(const QString& text) {
    const auto* app = dynamic_cast<Application*>(QCoreApplication::instance());
    showNoticeBox(app ? app->title() : QString(), text);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const IoFailure& failure) {
        showFailureText(failureBoxMessage(failure.code()));
        return true;
    } catch (const std::exception& failure) {
        showFailure(failure.what());
        return true;
    }
}
