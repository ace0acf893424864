// The application object: Qt's, plus the one place where a failure that escapes a command is
// caught and shown in the failure box, so that no exception crosses Qt's event loop. It gives
// every window the program's icon and keeps every tooltip readable.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>
#include <exception>
#include <functional>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // The program file's name, as the failure box's title shows it.
    QString title() const { return title_; }

    // Runs a command; a failure that escapes it is shown in the failure box and the program
    // goes on with the next event.
    static void guard(const std::function<void()>& command);

    // Shows the modal failure box for a failure's message.
    static void showFailure(const std::string& message);
    // Shows the failure box with a text as it stands.
    static void showFailureText(const QString& text);
    // Shows the notice box, which tells of something done but not in full.
    static void showNotice(const QString& text);

    // Safety net for events whose handlers do not go through Guard.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title_;
};

// The program's icon in every size it is built in with; every window of the application shows it.
QIcon programIcon();

// Wraps a member handler so that it runs through Application::Guard, for connecting signals.
template <typename Object>
auto guarded(Object* object, void (Object::*handler)()) {
    return [object, handler] { Application::guard([&] { (object->*handler)(); }); };
}
