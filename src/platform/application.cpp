#include "application.h"

#include <QMessageBox>

#include "failure_text.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(QString::fromStdString(ApplicationTitle(argc > 0 ? argv[0] : ""))) {}

void TApplication::Guard(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        ShowFailure(failure.what());
    }
}

void TApplication::ShowFailure(const std::string& message) {
    const auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    QMessageBox box(QMessageBox::Critical, app ? app->Title() : QString(),
                    QString::fromLatin1(FailureBoxText(message)), QMessageBox::Ok);
    box.setObjectName("FailureBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowFailure(failure.what());
        return true;
    }
}
