// The day's details as a user meets them in the windows: Load replaces them with the loaded
// day's (none when it has no details file), Save writes or removes the file beside the day, the
// Count date field takes a date as it is typed, the line under the grid names the day and marks
// it while it differs from its file, and "Save as PDF..." proposes the day's own folder and name
// and asks before it replaces what is no PDF.
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/host_errors.h"
#include "count_sheet_answers.h"
#include "forwarding_host.h"
#include "gui/count_sheet_window.h"
#include "gui/main_window.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "user_input.h"
#include "waits.h"

namespace {

using Action = ModalAnswers::Action;

// The machine's file calls, with every new details file refused once `refuseDetails` is set, as
// a folder that takes no new file refuses it.
class RefusingDetails : public ForwardingHost {
public:
    bool refuseDetails = false;

    int createReplacement(const std::string& target, bool keep, Replacement& replacement) override {
        if (refuseDetails && target.ends_with(".json")) return kHostAccessDenied;
        return real_.createReplacement(target, keep, replacement);
    }
};

QString todayText() { return QDate::currentDate().toString(Qt::ISODate); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

// A day whose hour h has `cars` + h cars and h people.
QByteArray dayCounts(int cars) {
    QByteArray bytes;
    for (int hour = 1; hour <= 24; ++hour) {
        bytes += QByteArray::number(cars + hour) + "\r\n" + QByteArray::number(hour) + "\r\n";
    }
    return bytes;
}

QJsonObject jsonOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The fields of the window "Count Sheet", found as a screen reader or a test finds them.
QLineEdit* siteEdit(QWidget* sheet) { return sheet->findChild<QLineEdit*>("SiteEdit"); }
QLineEdit* countDateEdit(QWidget* sheet) { return sheet->findChild<QLineEdit*>("CountDateEdit"); }
QComboBox* directionBox(QWidget* sheet) { return sheet->findChild<QComboBox*>("DirectionBox"); }
QPlainTextEdit* notesEdit(QWidget* sheet) { return sheet->findChild<QPlainTextEdit*>("NotesEdit"); }

// What the window shows of the day's details, one text each.
struct ShownDetails {
    QString site;
    QString countDate;
    QString direction;
    QString notes;
};

Action readDetails(ShownDetails* shown) {
    return inSheetWindow([shown](QWidget* sheet) {
        *shown = {siteEdit(sheet)->text(), countDateEdit(sheet)->text(),
                  directionBox(sheet)->currentText(), notesEdit(sheet)->toPlainText()};
    });
}

// Empties every detail as a user does: select all, Backspace.
void clearEveryDetail(QWidget* sheet) {
    for (QLineEdit* field :
         {siteEdit(sheet), countDateEdit(sheet), directionBox(sheet)->lineEdit()}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    notesEdit(sheet)->setFocus();
    QTest::keyClick(notesEdit(sheet), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(notesEdit(sheet), Qt::Key_Backspace);
}

}  // namespace

class DayDetailsWindowTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadReplacesTheDetailsWithTheLoadedDays_data();
    void loadReplacesTheDetailsWithTheLoadedDays();
    void saveWritesTheDetailsBesideTheDayAndRemovesThemWhenEmpty();
    void aFailedDetailsWriteIsToldAndTheDaysSaveStands();
    void aBadDetailsFileIsToldAndTheCountsLoad();
    void theCountDateIsTakenAsTyped_data();
    void theCountDateIsTakenAsTyped();
    void theCalendarFillsInTheCountDate();
    void theLineUnderTheGridNamesTheDayAndMarksItsChanges();
    void saveAsPdfProposesTheDaysFolderAndName_data();
    void saveAsPdfProposesTheDaysFolderAndName();
    void saveAsPdfAsksBeforeReplacingWhatIsNoPdf_data();
    void saveAsPdfAsksBeforeReplacingWhatIsNoPdf();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    void choose(const char* item) { QVERIFY2(chooseMenuItem(window_.get(), item), item); }
    // Chooses the menu item with these answers to its dialogs and boxes.
    void chooseAnswered(const char* item, const std::vector<Action>& answers) {
        for (const Action& answer : answers) answers_->then(answer);
        choose(item);
        WAIT_VERIFY(answers_->done());
    }
    void load(const QString& name) { chooseAnswered("Load1", {ModalAnswers::typeFileName(name)}); }
    void save(const QString& name) { chooseAnswered("Save1", {ModalAnswers::typeFileName(name)}); }
    // The day at the start of the line under the grid, before its totals.
    QString dayLine() const { return window_->totals()->text().section("   ", 0, 0); }

    RefusingDetails host_;
};

void DayDetailsWindowTest::init() {
    host_.refuseDetails = false;
    openMainWindow(Start::Active, host_);
}

void DayDetailsWindowTest::cleanup() { closeMainWindow(); }

void DayDetailsWindowTest::loadReplacesTheDetailsWithTheLoadedDays_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("countDate");  // what the second day's sheet shows
    QTest::newRow("a name without a date") << "b.Sim"
                                           << "";
    QTest::newRow("a date in the name") << "site-4 2026-05-04.Sim"
                                        << "2026-05-04";
}

// Site A's details come with site A's day, and nothing of them stays with the next day loaded.
void DayDetailsWindowTest::loadReplacesTheDetailsWithTheLoadedDays() {
    QFETCH(QString, second);
    QFETCH(QString, countDate);
    writeFile(path("a.Sim"), dayCounts(100));
    writeFile(path("a.Sim.json"), R"({"site": "Site A", "count_date": "2026-05-02",
                                     "direction": "Northbound", "notes": "Rain at noon."})");
    writeFile(path(second), dayCounts(200));
    load("a.Sim");
    ShownDetails shown;
    chooseAnswered("Print1", {readDetails(&shown)});
    QCOMPARE(shown.site, QString("Site A"));
    QCOMPARE(shown.countDate, QString("2026-05-02"));
    QCOMPARE(shown.direction, QString("Northbound"));
    QCOMPARE(shown.notes, QString("Rain at noon."));

    load(second);
    QCOMPARE(grid_->cellString(1, 1), QString("201"));
    CountSheet sheet;
    chooseAnswered("Print1", {inSheetWindow([&](QWidget* window) {
                       shown = {siteEdit(window)->text(), countDateEdit(window)->text(),
                                directionBox(window)->currentText(),
                                notesEdit(window)->toPlainText()};
                       sheet = qobject_cast<CountSheetWindow*>(window)->sheetNow();
                   })});
    QCOMPARE(shown.site, QString());
    QCOMPARE(shown.countDate, countDate);
    QCOMPARE(shown.direction, QString());
    QCOMPARE(shown.notes, QString());
    QCOMPARE(sheet.site, QString());
    QCOMPARE(sheet.countDate, QDate::fromString(countDate, Qt::ISODate));
}

// A site typed in makes the details file appear beside the day; with every detail cleared the
// next Save removes it, so that it can never describe another day saved under that name.
void DayDetailsWindowTest::saveWritesTheDetailsBesideTheDayAndRemovesThemWhenEmpty() {
    chooseAnswered(
        "Print1",
        {inSheetWindow([](QWidget* sheet) { QTest::keyClicks(siteEdit(sheet), "Main Street"); })});
    save("day.Sim");
    const QJsonObject written = jsonOf(path("day.Sim.json"));
    QCOMPARE(written.value("site").toString(), QString("Main Street"));
    QCOMPARE(written.value("count_date").toString(), todayText());

    chooseAnswered("Print1", {inSheetWindow(clearEveryDetail)});
    QVERIFY(QFileInfo::exists(path("day.Sim.json")));  // only Save writes
    save("day.Sim");
    QVERIFY(QFileInfo::exists(path("day.Sim")));
    QVERIFY(!QFileInfo::exists(path("day.Sim.json")));
}

// The day's counts are saved all the same; the box names the details file, and the line keeps
// its mark, as the details on the disk are not the window's.
void DayDetailsWindowTest::aFailedDetailsWriteIsToldAndTheDaysSaveStands() {
    QVERIFY(pressGridCell(grid_, 3, 1));
    typeText(grid_, "42");
    host_.refuseDetails = true;
    QString text;
    chooseAnswered("Save1", {ModalAnswers::typeFileName("day.Sim"),
                             ModalAnswers::readMessage(nullptr, &text)});
    QCOMPARE(text, QString("The day's counts are saved, but its details could not be saved in "
                           "\"day.Sim.json\": File access denied."));
    QFile day(path("day.Sim"));
    QVERIFY(day.open(QIODevice::ReadOnly));
    QCOMPARE(day.readAll().split('\n').value(4), QByteArray("42\r"));
    QVERIFY(!QFileInfo::exists(path("day.Sim.json")));
    QCOMPARE(dayLine(), "day.Sim* \u00b7 " + todayText());
}

void DayDetailsWindowTest::aBadDetailsFileIsToldAndTheCountsLoad() {
    writeFile(path("day.Sim"), dayCounts(300));
    writeFile(path("day.Sim.json"), "{\"site\": \"Site A\",\n \"notes\": [\"Rain\"]}");
    QString text;
    chooseAnswered("Load1", {ModalAnswers::typeFileName("day.Sim"),
                             ModalAnswers::readMessage(nullptr, &text)});
    QCOMPARE(text, QString("The details file \"day.Sim.json\" in %1 is not used: its member "
                           "\"notes\" is not a string. The day's counts are loaded without "
                           "details; saving the day replaces that file.")
                       .arg(QDir::toNativeSeparators(dir_->path())));
    QCOMPARE(grid_->cellString(24, 1), QString("324"));
    QCOMPARE(dayLine(), QString("day.Sim"));
}

void DayDetailsWindowTest::theCountDateIsTakenAsTyped_data() {
    QTest::addColumn<QString>("before");  // the field's text when the window opens
    QTest::addColumn<std::function<void(QLineEdit*)>>("edit");
    QTest::addColumn<QString>("shown");  // the field's text after the edit
    QTest::addColumn<QString>("date");   // the day's count date then
    QTest::addColumn<bool>("hint");      // "Not a date" under the field
    using Edit = std::function<void(QLineEdit*)>;
    const auto typeOverAll = [](const QString& text) {
        return Edit([text](QLineEdit* field) {
            field->selectAll();
            QTest::keyClicks(field, text);
        });
    };
    QTest::newRow("typed over the selection")
        << "2027-01-04" << typeOverAll("2026-05-04") << "2026-05-04"
        << "2026-05-04" << false;
    QTest::newRow("Backspace, then typed") << "2026-05-04" << Edit([](QLineEdit* field) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "20");
    }) << "2026-05-20"
                                           << "2026-05-20" << false;
    QTest::newRow("pasted over the selection") << "2027-01-04" << Edit([](QLineEdit* field) {
        QApplication::clipboard()->setText("2026-05-04");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }) << "2026-05-04"
                                               << "2026-05-04" << false;
    QTest::newRow("month and day of one digit") << "" << typeOverAll("2026-5-4") << "2026-5-4"
                                                << "2026-05-04" << false;
    QTest::newRow("no such day") << "2026-05-04" << typeOverAll("2026-02-30") << "2026-02-30"
                                 << "" << true;
    QTest::newRow("half typed") << "2026-05-04" << typeOverAll("2026-05") << "2026-05"
                                << "" << true;
    QTest::newRow("emptied") << "2026-05-04" << Edit([](QLineEdit* field) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    }) << ""
                             << "" << false;
}

// A date typed, corrected or pasted is the day's as it stands: no part of the old date stays.
void DayDetailsWindowTest::theCountDateIsTakenAsTyped() {
    QFETCH(QString, before);
    QFETCH(std::function<void(QLineEdit*)>, edit);
    QFETCH(QString, shown);
    QFETCH(QString, date);
    QFETCH(bool, hint);
    window_->state().details.countDate = before.toStdString();
    QString opened;
    QString after;
    bool hinted = false;
    CountSheet sheet;
    chooseAnswered("Print1", {inSheetWindow([&](QWidget* window) {
                       QLineEdit* field = countDateEdit(window);
                       opened = field->text();
                       field->setFocus();
                       edit(field);
                       after = field->text();
                       hinted = window->findChild<QLabel*>("CountDateHint")->isVisible();
                       sheet = qobject_cast<CountSheetWindow*>(window)->sheetNow();
                   })});
    QCOMPARE(opened, before);
    QCOMPARE(after, shown);
    QCOMPARE(hinted, hint);
    QCOMPARE(QString::fromStdString(window_->state().details.countDate), date);
    QCOMPARE(sheet.countDate, QDate::fromString(date, Qt::ISODate));
}

// The calendar opens on the field's date and puts the chosen day into the field.
void DayDetailsWindowTest::theCalendarFillsInTheCountDate() {
    window_->state().details.countDate = "2026-05-04";
    QDate openedOn;
    QString chosen;
    bool closed = false;
    chooseAnswered("Print1", {inSheetWindow([&](QWidget* window) {
                       QTest::mouseClick(window->findChild<QToolButton*>("CountDateCalendarButton"),
                                         Qt::LeftButton);
                       auto* calendar = window->findChild<QCalendarWidget*>("CountDateCalendar");
                       WAIT_VERIFY(calendar->isVisible());
                       openedOn = calendar->selectedDate();
                       auto* days = calendar->findChild<QTableView*>();
                       QTest::keyClick(days, Qt::Key_Right);  // the next day
                       QTest::keyClick(days, Qt::Key_Return);
                       closed = !calendar->isVisible();
                       chosen = countDateEdit(window)->text();
                   })});
    QCOMPARE(openedOn, QDate(2026, 5, 4));
    QVERIFY(closed);
    QCOMPARE(chosen, QString("2026-05-05"));
    QCOMPARE(window_->state().details.countDate, std::string("2026-05-05"));
}

// The line begins with the day: "New day" or its file's name, marked while the counts or the
// details differ from what was last saved or loaded, then its site and count date.
void DayDetailsWindowTest::theLineUnderTheGridNamesTheDayAndMarksItsChanges() {
    const QString today = todayText();
    QCOMPARE(dayLine(), "New day \u00b7 " + today);
    QVERIFY(pressGridCell(grid_, 3, 1));
    typeText(grid_, "42");
    QVERIFY(pressGridCell(grid_, 4, 1));  // the check takes the count
    QCOMPARE(dayLine(), "New day* \u00b7 " + today);
    QVERIFY(window_->totals()->text().endsWith("Peak: cars hour 3 (42), people hour 1 (0)"));

    save("2026-05-04.Sim");
    QCOMPARE(dayLine(), "2026-05-04.Sim \u00b7 " + today);
    chooseAnswered("Print1", {inSheetWindow([](QWidget* sheet) {
                       QTest::keyClicks(siteEdit(sheet), "Main  Street  at the school ");
                   })});
    QCOMPARE(dayLine(), "2026-05-04.Sim* \u00b7 Main Street at the school \u00b7 " + today);
    save("2026-05-04.Sim");
    QCOMPARE(dayLine(), "2026-05-04.Sim \u00b7 Main Street at the school \u00b7 " + today);

    choose("Clear1");  // the counts go, the details stay
    QCOMPARE(dayLine(), "2026-05-04.Sim* \u00b7 Main Street at the school \u00b7 " + today);
    load("2026-05-04.Sim");
    QCOMPARE(dayLine(), "2026-05-04.Sim \u00b7 Main Street at the school \u00b7 " + today);
    QCOMPARE(grid_->cellString(3, 1), QString("42"));
    // A long name is shortened in its middle; the tooltip names the whole file.
    const QString name = "Main Street at the school, north side 2026-05-04.Sim";
    save(name);
    QCOMPARE(
        dayLine(),
        "Main Street at \u2026e 2026-05-04.Sim \u00b7 Main Street at the school \u00b7 " + today);
    QCOMPARE(window_->totals()->toolTip(), QDir::toNativeSeparators(path(name)));
}

void DayDetailsWindowTest::saveAsPdfProposesTheDaysFolderAndName_data() {
    QTest::addColumn<QString>("day");  // saved before the PDF; empty for a new day
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("a new day") << ""
                               << ""
                               << "Hourly counts.pdf";
    QTest::newRow("a day") << "2026-05-04.Sim"
                           << ""
                           << "2026-05-04.pdf";
    QTest::newRow("a day in a folder of its own") << "site-4/site-4 2026-05-04.Sim"
                                                  << "site-4"
                                                  << "site-4 2026-05-04.pdf";
}

// The PDF goes beside the day under the day's name, wherever the last PDF went.
void DayDetailsWindowTest::saveAsPdfProposesTheDaysFolderAndName() {
    QFETCH(QString, day);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QVERIFY(QDir(dir_->path()).mkpath("site-4"));
    QVERIFY(QDir(dir_->path()).mkpath("elsewhere"));
    // A PDF saved elsewhere first, as the first sheet of a new day would be.
    chooseAnswered("Print1", {inSheetWindow([this](QWidget* sheet) {
                       answers_->then(ModalAnswers::typeFileName("elsewhere/first.pdf"));
                       click(sheet, "SavePdfButton");
                   })});
    QVERIFY(QFileInfo::exists(path("elsewhere/first.pdf")));
    if (!day.isEmpty()) save(day);
    QString shownFolder;
    QString shownName;
    chooseAnswered("Print1", {inSheetWindow([&](QWidget* sheet) {
                       answers_->then([&](QWidget* dialog) {
                           auto* files = qobject_cast<QFileDialog*>(dialog);
                           QVERIFY2(files, "not a file dialog");
                           shownFolder = files->directory().absolutePath();
                           shownName = files->findChild<QLineEdit*>("fileNameEdit")->text();
                           QTest::keyClick(dialog, Qt::Key_Escape);
                       });
                       click(sheet, "SavePdfButton");
                   })});
    const QString expected = day.isEmpty() ? path("elsewhere") : path(folder);
    QCOMPARE(shownFolder, QDir(expected).absolutePath());
    QCOMPARE(shownName, name);
}

enum class Answer { NoneAsked, Replace, Cancel, Escape };

void DayDetailsWindowTest::saveAsPdfAsksBeforeReplacingWhatIsNoPdf_data() {
    QTest::addColumn<QByteArray>("old");  // empty: no file there
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("replaced");
    const QByteArray day = dayCounts(7);
    QTest::newRow("a day, Replace") << day << Answer::Replace << true;
    QTest::newRow("a day, Cancel") << day << Answer::Cancel << false;
    QTest::newRow("a day, Escape") << day << Answer::Escape << false;
    QTest::newRow("a PDF") << QByteArray("%PDF-1.4 yesterday's sheet") << Answer::NoneAsked << true;
    QTest::newRow("nothing there") << QByteArray() << Answer::NoneAsked << true;
}

// "day.Sim" typed into the PDF's save dialog by a slip: the day's counts are asked for, and
// stay unless the user says Replace; a PDF is replaced without a question, as before.
void DayDetailsWindowTest::saveAsPdfAsksBeforeReplacingWhatIsNoPdf() {
    QFETCH(QByteArray, old);
    QFETCH(Answer, answer);
    QFETCH(bool, replaced);
    const QString target = path("day.Sim");
    if (!old.isEmpty()) writeFile(target, old);
    QString question;
    QString title;
    chooseAnswered("Print1", {inSheetWindow([&](QWidget* sheet) {
                       answers_->then(ModalAnswers::typeFileName("day.Sim"));
                       if (answer != Answer::NoneAsked) {
                           answers_->then([&](QWidget* modal) {
                               auto* box = qobject_cast<QMessageBox*>(modal);
                               QVERIFY2(box, "expected the question");
                               title = box->windowTitle();
                               question = box->text() + ' ' + box->informativeText();
                               if (answer == Answer::Escape) {
                                   QTest::keyClick(box, Qt::Key_Escape);
                                   return;
                               }
                               const QString caption =
                                   answer == Answer::Replace ? "Replace" : "Cancel";
                               for (QAbstractButton* button : box->buttons()) {
                                   if (button->text() == caption) button->click();
                               }
                           });
                       }
                       click(sheet, "SavePdfButton");
                   })});
    if (answer != Answer::NoneAsked) {
        QCOMPARE(question, QString("The file \"day.Sim\" in %1 is not a PDF. Replace it with "
                                   "the count sheet? What it holds now would be lost.")
                               .arg(QDir::toNativeSeparators(dir_->path())));
        QCOMPARE(title, static_cast<Application*>(QCoreApplication::instance())->title());
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    if (replaced) {
        QVERIFY2(now.startsWith("%PDF-") && now != old, now.left(40).constData());
    } else {
        QCOMPARE(now, old);
    }
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    DayDetailsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "day_details_window_test.moc"
