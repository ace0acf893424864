// A day opened without the Load dialog: named on the command line, or dropped on the window. The
// command line itself, and the real program ending before any window for help, the version and a
// wrong option.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <climits>
#include <functional>

#include "bounded_run.h"
#include "core/failure_text.h"
#include "gui/command_line.h"
#include "gui/program.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "user_input.h"

namespace {

// A day with the largest count in every cars hour and negative people counts.
int dayValue(int line) { return line % 2 == 1 ? INT_MAX : -line / 2; }

void writeDay(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int line = 1; line <= 48; ++line) file.write(QByteArray::number(dayValue(line)) + "\r\n");
}

QStringList cellTexts(const StringGrid* grid) {
    QStringList texts;
    for (int h = 1; h <= 24; ++h) texts << grid->cellString(h, 1) << grid->cellString(h, 2);
    return texts;
}

QStringList dayTexts() {
    QStringList texts;
    for (int line = 1; line <= 48; ++line) texts << QString::number(dayValue(line));
    return texts;
}

QStringList zeros() { return QStringList(48, QStringLiteral("0")); }

// Lets every event already posted run, the window's queued work among them.
void runPostedEvents() {
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    WAIT_VERIFY(reached);
}

QString programTitle() {
    return QString::fromStdString(
        applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

}  // namespace

class OpeningFilesTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { openMainWindow(Start::Active); }
    void cleanup() { closeMainWindow(); }

    void theCommandLineIsRead_data();
    void theCommandLineIsRead();
    void theProgramEndsBeforeAnyWindow_data();
    void theProgramEndsBeforeAnyWindow();
    void aFileGivenAtTheStartIsLoaded_data();
    void aFileGivenAtTheStartIsLoaded();
    void theProgramStartedWithAFileShowsIt_data();
    void theProgramStartedWithAFileShowsIt();
    void aDroppedFileLoadsAsLoadWould_data();
    void aDroppedFileLoadsAsLoadWould();
    void aDropIsTakenAsACopyNeverAsAMove_data();
    void aDropIsTakenAsACopyNeverAsAMove();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // What the window made of the drag's entry, its moves and its drop.
    struct Dropped {
        bool entered = false;
        Qt::DropAction enteredAs = Qt::IgnoreAction;
        Qt::DropAction movedAs = Qt::IgnoreAction;
        bool taken = false;
        Qt::DropAction takenAs = Qt::IgnoreAction;
        Qt::DropAction proposed = Qt::IgnoreAction;
    };
    Dropped drag(QMimeData* data, Qt::DropActions offered = Qt::CopyAction,
                 Qt::KeyboardModifiers modifiers = {});
};

void OpeningFilesTest::theCommandLineIsRead_data() {
    QTest::addColumn<QByteArrayList>("arguments");  // as the system gives them
    QTest::addColumn<int>("exitCode");              // -1: the program starts
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QByteArray>("file");
    const QString usage = "Usage: traffic-counts [options] [file]\n";
    QTest::newRow("nothing") << QByteArrayList{} << -1 << ""
                             << ""
                             << QByteArray();
    QTest::newRow("a file") << QByteArrayList{"Main Street.Sim"} << -1 << ""
                            << ""
                            << QByteArray("Main Street.Sim");
    QTest::newRow("a file after --") << QByteArrayList{"--", "-v.Sim"} << -1 << ""
                                     << ""
                                     << QByteArray("-v.Sim");
    QTest::newRow("-- after a file") << QByteArrayList{"day.Sim", "--"} << -1 << ""
                                     << ""
                                     << QByteArray("day.Sim");
    QTest::newRow("a lone -") << QByteArrayList{"-"} << -1 << ""
                              << ""
                              << QByteArray("-");
    // Bytes that are no UTF-8, as file systems hold them: the name stays as it was given.
    QTest::newRow("a name that is no UTF-8")
        << QByteArrayList{"site/bad\xffname.Sim"} << -1 << ""
        << ""
        << QByteArray("site/bad\xffname.Sim");
    QTest::newRow("no UTF-8 after --") << QByteArrayList{"--", "-\xfe.Sim"} << -1 << ""
                                       << ""
                                       << QByteArray("-\xfe.Sim");
    QTest::newRow("--help") << QByteArrayList{"--help"} << 0 << usage << ""
                            << QByteArray();
    QTest::newRow("-h and a file") << QByteArrayList{"-h", "day.Sim"} << 0 << usage << ""
                                   << QByteArray();
    QTest::newRow("--version") << QByteArrayList{"--version"} << 0 << "traffic-counts 1.0\n"
                               << ""
                               << QByteArray();
    QTest::newRow("an unknown option") << QByteArrayList{"--bogus"} << 2 << ""
                                       << "traffic-counts: Unknown option 'bogus'.\n" + usage
                                       << QByteArray();
    QTest::newRow("Qt's own option") << QByteArrayList{"-platform", "xcb"} << 2 << ""
                                     << ""
                                     << QByteArray();
    QTest::newRow("two files") << QByteArrayList{"a.Sim", "b.Sim"} << 2 << ""
                               << "traffic-counts: At most one file can be opened.\n" + usage
                               << QByteArray();
}

void OpeningFilesTest::theCommandLineIsRead() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QByteArray, file);
    std::vector<std::string> given{"traffic-counts"};
    for (const QByteArray& argument : arguments) given.push_back(argument.toStdString());
    const StartRequest request = readCommandLine(given);
    QCOMPARE(request.exitCode.value_or(-1), exitCode);
    // The help's first line, or the whole text when it is short.
    const auto start = [](const QString& text, const QString& expected) {
        return expected.endsWith(QStringLiteral("[file]\n")) ? text.left(expected.size()) : text;
    };
    QCOMPARE(start(request.output, output), output);
    if (!errors.isEmpty()) QCOMPARE(start(request.errors, errors), errors);
    QCOMPARE(request.errors.isEmpty(), exitCode != 2);
    QCOMPARE(QByteArray::fromStdString(request.file), file);
}

void OpeningFilesTest::theProgramEndsBeforeAnyWindow_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("--help") << "--help" << 0 << "Usage: traffic-counts"
                            << "";
    QTest::newRow("--version") << "--version" << 0 << "traffic-counts 1.0\n"
                               << "";
    QTest::newRow("unknown") << "--bogus" << 2 << ""
                             << "traffic-counts: Unknown option 'bogus'.";
}

// With the X11 platform asked for and no display, opening a window would end the program with
// Qt's "could not connect to display" and its own code.
void OpeningFilesTest::theProgramEndsBeforeAnyWindow() {
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    // A folder of its own: the window of the test has written its colours where it started.
    QVERIFY(QDir(dir_->path()).mkdir("run"));
    program.setWorkingDirectory(path("run"));
    program.start(TRAFFIC_PROGRAM, {argument});
    QVERIFY(program.waitForFinished(kHangLimitMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
    QVERIFY2(errors.isEmpty() ? err.isEmpty() : err.startsWith(errors), qPrintable(err));
    QVERIFY2(!QFile::exists(path("run/CarData.Ini")), "the program started as far as its colours");
}

void OpeningFilesTest::aFileGivenAtTheStartIsLoaded_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("a day") << true;
    QTest::newRow("a missing file") << false;
}

// The window is shown first, then the file loads as Load does after its dialog: its counts, or
// the failure box and the zeros of the start.
void OpeningFilesTest::aFileGivenAtTheStartIsLoaded() {
    QFETCH(bool, present);
    const QString file = path("Main Street.Sim");
    if (present) writeDay(file);
    QString title;
    QString text;
    if (!present) answers_->then(ModalAnswers::readMessage(&title, &text));
    openAtStart(*window_, QFile::encodeName(file).toStdString());
    QCOMPARE(cellTexts(grid_), zeros());
    runPostedEvents();
    WAIT_VERIFY(answers_->done());
    QCOMPARE(cellTexts(grid_), present ? dayTexts() : zeros());
    QCOMPARE(text, present ? QString() : QString("File not found."));
    QCOMPARE(title, present ? QString() : programTitle());
    QCOMPARE(
        QString::fromStdString(window_->state().simulationFileName).endsWith("Main Street.Sim"),
        present);
}

void OpeningFilesTest::theProgramStartedWithAFileShowsIt_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("present");
    QTest::newRow("a name in UTF-8") << QByteArray("Main Street \xc3\xa9.Sim") << true;
    // As a file system holds it, and a file manager's %f passes it on.
    QTest::newRow("a name that is no UTF-8") << QByteArray("bad\xffname.Sim") << true;
    QTest::newRow("a missing file of such a name") << QByteArray("bad\xffname.Sim") << false;
}

// The real program, started with the name's bytes as its argument (as a file manager or a
// terminal starts it), shows the day, or Load's box for a file that is not there.
void OpeningFilesTest::theProgramStartedWithAFileShowsIt() {
    QFETCH(QByteArray, name);
    QFETCH(bool, present);
    QVERIFY(QDir(dir_->path()).mkdir("run"));
    const QByteArray folder = QFile::encodeName(path("run"));
    const QByteArray file = folder + '/' + name;
    if (present) {
        QByteArray day;
        for (const QString& count : dayTexts()) day += count.toLatin1() + "\r\n";
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, day.constData(), day.size()), ssize_t(day.size()));
        ::close(fd);
    }
    int out[2];
    QVERIFY(::pipe(out) == 0);
    const pid_t probe = ::fork();
    if (probe == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (::chdir(folder.constData()) != 0) ::_exit(126);
        ::execl(TRAFFIC_OPENING_PROBE, "traffic-counts", file.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    QByteArray shown;
    char block[256];
    for (ssize_t got = 1; got > 0 && readableInTime(out[0]);) {
        got = ::read(out[0], block, sizeof block);
        if (got > 0) shown.append(block, got);
    }
    ::close(out[0]);
    int status = 0;
    QVERIFY2(probe > 0 && stoppedOrEndedInTime(probe, status), "the program did not end");
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, shown.constData());
    const QByteArray expected =
        present ? "hour 1: " + dayTexts()[0].toLatin1() + ' ' + dayTexts()[1].toLatin1() + '\n'
                : QByteArray("box: File not found.\n");
    QCOMPARE(shown, expected);
}

void OpeningFilesTest::aDroppedFileLoadsAsLoadWould_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("a day") << "file" << true << true;
    // A file manager writes the name's bytes into the address percent-encoded.
    QTest::newRow("a day named in no UTF-8") << "no UTF-8" << true << true;
    QTest::newRow("a day with a warning pending") << "pending" << true << false;
    QTest::newRow("two days") << "files" << false << false;
    QTest::newRow("text") << "text" << false << false;
    QTest::newRow("a web address") << "remote" << false << false;
}

// Sends the drag's entry, a move over the window and its drop to the window where the grid is, as
// the window system would: the window hands them to the widget under the pointer that takes
// drops. The drag offers the given actions and proposes the one its modifiers choose (Shift a
// move, as file managers have it).
OpeningFilesTest::Dropped OpeningFilesTest::drag(QMimeData* data, Qt::DropActions offered,
                                                 Qt::KeyboardModifiers modifiers) {
    QWindow* window = window_->windowHandle();
    const QPoint at = grid_->mapTo(window_.get(), grid_->rect().center());
    Dropped dropped;
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &enter);
    dropped.entered = enter.isAccepted();
    dropped.enteredAs = enter.dropAction();
    QDragMoveEvent move(at + QPoint(1, 0), offered, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(window, &move);
    dropped.movedAs = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    QDropEvent drop(at + QPoint(1, 0), offered, data, Qt::LeftButton, modifiers);
    dropped.proposed = drop.proposedAction();
    QCoreApplication::sendEvent(window, &drop);
    dropped.taken = drop.isAccepted();
    dropped.takenAs = drop.dropAction();
    return dropped;
}

void OpeningFilesTest::aDroppedFileLoadsAsLoadWould() {
    QFETCH(QString, what);
    QFETCH(bool, accepted);
    QFETCH(bool, loaded);
    const QString file = path("day.Sim");
    writeDay(file);
    QStringList before = zeros();
    QString warning;
    if (what == "pending") {
        // A word in a cell, reported when the user moves on, leaves its warning pending.
        answers_->then(ModalAnswers::readMessage(nullptr, &warning));
        typeText(grid_, "x");
        pressKey(grid_, Qt::Key_Down);
        WAIT_VERIFY(answers_->done());
        QVERIFY2(warning.contains("Letter Found!"), qPrintable(warning));
        answers_->then(ModalAnswers::readMessage(nullptr, &warning));
        warning.clear();
    }
    QMimeData data;
    if (what == "files") {
        writeDay(path("other.Sim"));
        data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(path("other.Sim"))});
    } else if (what == "text") {
        data.setText(file);
    } else if (what == "remote") {
        data.setUrls({QUrl("https://traffic-counts.example.org/day.Sim")});
    } else if (what == "no UTF-8") {
        const QByteArray named = QFile::encodeName(path("bad")) + "\xffname.Sim";
        QVERIFY(::rename(QFile::encodeName(file).constData(), named.constData()) == 0);
        data.setUrls({QUrl::fromEncoded(QUrl::fromLocalFile(path("bad")).toEncoded() +
                                        "%FFname.Sim")});
    } else {
        data.setUrls({QUrl::fromLocalFile(file)});
    }
    const Dropped dropped = drag(&data);
    QCOMPARE(dropped.taken, accepted);
    QCOMPARE(dropped.entered, accepted);
    runPostedEvents();
    WAIT_VERIFY(answers_->done());
    QCOMPARE(cellTexts(grid_), loaded ? dayTexts() : before);
    QCOMPARE(warning.isEmpty(), what != "pending");
}

void OpeningFilesTest::aDropIsTakenAsACopyNeverAsAMove_data() {
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::DropAction>("proposed");
    QTest::addColumn<Qt::DropAction>("takenAs");  // IgnoreAction: refused
    const Qt::DropActions all = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QTest::newRow("a move proposed") << all << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << Qt::MoveAction << Qt::CopyAction;
    QTest::newRow("a copy proposed") << all << Qt::KeyboardModifiers() << Qt::CopyAction
                                     << Qt::CopyAction;
    QTest::newRow("a link proposed") << all << Qt::KeyboardModifiers(Qt::AltModifier)
                                     << Qt::LinkAction << Qt::CopyAction;
    QTest::newRow("a move or a link") << (Qt::MoveAction | Qt::LinkAction)
                                      << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MoveAction
                                      << Qt::LinkAction;
    QTest::newRow("a move only") << Qt::DropActions(Qt::MoveAction)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MoveAction
                                 << Qt::IgnoreAction;
}

// A file manager honours the action a drop is taken with: a move would take the day away from
// where it was. The drop is taken as a copy where the drag offers one, else as a link, and
// refused where it offers neither; the day loads only when the drop is taken.
void OpeningFilesTest::aDropIsTakenAsACopyNeverAsAMove() {
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::DropAction, proposed);
    QFETCH(Qt::DropAction, takenAs);
    const QString file = path("day.Sim");
    writeDay(file);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const Dropped dropped = drag(&data, offered, modifiers);
    QCOMPARE(dropped.proposed, proposed);
    const bool taken = takenAs != Qt::IgnoreAction;
    QCOMPARE(dropped.entered, taken);
    QCOMPARE(dropped.taken, taken);
    if (taken) {
        QCOMPARE(dropped.enteredAs, takenAs);
        QCOMPARE(dropped.movedAs, takenAs);
        QCOMPARE(dropped.takenAs, takenAs);
    }
    runPostedEvents();
    QCOMPARE(cellTexts(grid_), taken ? dayTexts() : zeros());
    QVERIFY(QFile::exists(file));
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    OpeningFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "opening_files_test.moc"
