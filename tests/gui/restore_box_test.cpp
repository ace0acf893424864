// The boxes that Load shows for a file a killed save left unfinished, answered as a user would:
// another user's file and one larger than any simulation file under the backup's name are named
// as not the file's backup and left as they are; the file's own backup, sparse, is restored with
// its holes while the window goes on painting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "forwarding_host.h"
#include "hang_limit.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "user_input.h"

namespace {

QByteArray day(int base) {
    QByteArray bytes;
    for (int line = 0; line < 48; ++line) bytes += QByteArray::number(base + line) + "\r\n";
    return bytes;
}

// Holds a restore until the window has painted while it runs. A restore on the window's own
// thread would keep it from painting: it would go on only at the hang limit, unpainted.
class RestoreWatch : public ForwardingHost {
public:
    std::atomic<bool> restoring{false};
    std::atomic<bool> paintedMeanwhile{false};
    std::atomic<bool> restored{false};

    int restoreLeftoverBackup(const std::string& target, LeftoverBackup& backup,
                              std::uint64_t most) override {
        restoring = true;
        const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
        while (!paintedMeanwhile && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int error = real_.restoreLeftoverBackup(target, backup, most);
        restoring = false;
        restored = true;
        return error;
    }
};

// Tells the watch of every paint of the widget while a restore runs.
class PaintsDuringRestore : public QObject {
public:
    PaintsDuringRestore(QWidget* widget, RestoreWatch& watch) : watch_(watch) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && watch_.restoring) watch_.paintedMeanwhile = true;
        return false;
    }

private:
    RestoreWatch& watch_;
};

void press(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == caption) QTest::mouseClick(button, Qt::LeftButton);
    }
}

}  // namespace

class RestoreBoxTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        watch_.paintedMeanwhile = false;
        watch_.restored = false;
        openMainWindow(Start::Active, watch_);
    }
    void cleanup() { closeMainWindow(); }

    void whatIsNotTheFilesBackupIsNamedAndLeftAlone_data();
    void whatIsNotTheFilesBackupIsNamedAndLeftAlone();
    void theFilesOwnSparseBackupIsRestoredWhileTheWindowPaints();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QByteArray local(const QString& name) const { return QFile::encodeName(path(name)); }

    RestoreWatch watch_;
};

void RestoreBoxTest::whatIsNotTheFilesBackupIsNamedAndLeftAlone_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another user's file") << "foreign"
                                         << "it belongs to another user";
    QTest::newRow("3 GiB, sparse") << "huge"
                                   << "it is larger than any simulation file";
}

// The file is cut short, as a killed save leaves it. The box names the file and the other file
// and says why that is no backup of the file; OK, and Load goes on with the file as it is.
void RestoreBoxTest::whatIsNotTheFilesBackupIsNamedAndLeftAlone() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    if (what == "foreign" && ::geteuid() != 0) {
        QSKIP("a file of another user is made by root; CI runs as root");
    }
    const QByteArray old = day(1000);
    QFile file(path("day.Sim"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old.left(20));
    file.close();
    QFile backup(path(".day.Sim.traffic-backup"));
    QVERIFY(backup.open(QIODevice::WriteOnly));
    backup.write(old);
    backup.close();
    const QByteArray backupName = local(".day.Sim.traffic-backup");
    if (what == "foreign") QCOMPARE(::chown(backupName.constData(), 65534, ::getegid()), 0);
    if (what == "huge") QCOMPARE(::truncate(backupName.constData(), off_t(3) << 30), 0);
    struct stat before {};
    QCOMPARE(::stat(backupName.constData(), &before), 0);

    QString shown;
    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    answers_->then([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box && box->objectName() == "NotItsBackupBox", "not the box for another file");
        shown = box->text() + "\n" + box->informativeText();
        QCOMPARE(box->buttons().size(), 1);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(chooseMenuItem(window_.get(), "Load1"));
    WAIT_VERIFY(answers_->done());

    QVERIFY2(shown.contains("\"day.Sim\"") && shown.contains("\".day.Sim.traffic-backup\"") &&
                 shown.contains(reason),
             qPrintable(shown));
    QVERIFY(!watch_.restored);
    struct stat after {};
    QCOMPARE(::stat(backupName.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_uid, before.st_uid);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old.left(20));
    // Load went on with the file as it is: its first count is all of the day it still holds.
    QCOMPARE(grid_->cellString(1, 1), QString("1000"));
    QCOMPARE(grid_->cellString(24, 2), QString("0"));
}

// A backup of 48 MiB that holds the old day at its start, holes after it: Restore gives the file
// that content, its holes left holes, and the window paints while the restore copies and flushes.
void RestoreBoxTest::theFilesOwnSparseBackupIsRestoredWhileTheWindowPaints() {
    const QByteArray old = day(1000);
    constexpr off_t kSize = off_t(48) << 20;
    QFile file(path("day.Sim"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old.left(20));
    file.close();
    const QByteArray backupName = local(".day.Sim.traffic-backup");
    QFile backup(path(".day.Sim.traffic-backup"));
    QVERIFY(backup.open(QIODevice::WriteOnly));
    backup.write(old);
    backup.close();
    QCOMPARE(::truncate(backupName.constData(), kSize), 0);
    struct stat sparse {};
    QCOMPARE(::stat(backupName.constData(), &sparse), 0);
    QVERIFY2(sparse.st_blocks * 512 < kSize / 8, "the temporary folder keeps no holes");

    PaintsDuringRestore paints(grid_->viewport(), watch_);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, grid_, [this] { grid_->viewport()->update(); });
    repaint.start(5);
    answers_->then(ModalAnswers::typeFileName("day.Sim"));
    answers_->then([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box && box->objectName() == "RestoreBox", "not the restore box");
        press(box, "Restore");
    });
    QVERIFY(chooseMenuItem(window_.get(), "Load1"));
    WAIT_VERIFY(answers_->done());
    WAIT_VERIFY(watch_.restored);

    QVERIFY2(watch_.paintedMeanwhile, "the window did not paint while the backup was restored");
    QVERIFY(!QFile::exists(path(".day.Sim.traffic-backup")));
    struct stat restored {};
    QCOMPARE(::stat(local("day.Sim").constData(), &restored), 0);
    QCOMPARE(restored.st_size, kSize);
    QVERIFY2(restored.st_blocks <= sparse.st_blocks + 16, "the holes were written out");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(old.size()), old);
    QCOMPARE(grid_->cellString(1, 1), QString("1000"));
    QCOMPARE(grid_->cellString(24, 2), QString("1047"));
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    RestoreBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "restore_box_test.moc"
