// The program in German, as a German desktop starts it, and in English under the C locale: the
// menus, the warning box with Qt's own buttons, the window "Count Sheet" and its sheet, the
// totals line; and no text of the windows left in English in German.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <tuple>

#include "count_sheet_answers.h"
#include "gui/count_sheet.h"
#include "gui/count_sheet_texts.h"
#include "main_window_fixture.h"
#include "platform/languages.h"
#include "platform/named_label.h"
#include "user_input.h"

namespace {

// The texts a window shows and speaks, each under its object's path and kind, so that the same
// window in two languages can be held side by side.
using ShownTexts = std::map<QString, QString>;

// An object's name, or for one without a name its class and place among its siblings.
QString nameOf(const QObject* object) {
    if (!object->objectName().isEmpty()) return object->objectName();
    const QObject* parent = object->parent();
    const qsizetype place = parent ? parent->children().indexOf(object) : 0;
    return QStringLiteral("%1[%2]").arg(object->metaObject()->className()).arg(place);
}

QString pathOf(const QObject* object) {
    QString path = nameOf(object);
    for (const QObject* up = object->parent(); up; up = up->parent()) {
        path.prepend(nameOf(up) + QLatin1Char('/'));
    }
    return path;
}

void addShown(ShownTexts& texts, const QString& key, const QString& text) {
    if (!text.trimmed().isEmpty()) texts[key] = text;
}

ShownTexts textsOf(const QWidget* window) {
    ShownTexts texts;
    addShown(texts, pathOf(window) + ":title", window->windowTitle());
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QString path = pathOf(widget);
        addShown(texts, path + ":name", widget->accessibleName());
        addShown(texts, path + ":description", widget->accessibleDescription());
        addShown(texts, path + ":tip", widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            addShown(texts, path + ":text", label->text());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            addShown(texts, path + ":text", button->text());
        }
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i) {
                addShown(texts, path + ":item" + QString::number(i), box->itemText(i));
            }
        }
    }
    for (const QAction* action : window->findChildren<QAction*>()) {
        addShown(texts, pathOf(action) + ":action", action->text());
    }
    return texts;
}

QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator()) texts << action->text();
    }
    return texts;
}

// The busy day of the README: 22 hours of 114 cars and 48 people, hour 1 with 104 and 50, hour
// 18 the peak with 330 and 140.
int carsAt(int hour) { return hour == 1 ? 104 : hour == 18 ? 330 : 114; }
int peopleAt(int hour) { return hour == 1 ? 50 : hour == 18 ? 140 : 48; }

}  // namespace

class GermanWindowsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void theWindowsSpeakTheChosenLanguage_data();
    void theWindowsSpeakTheChosenLanguage();
    void noTextOfTheWindowsStaysEnglishInGerman();
    void cleanup() {
        if (window_) closeMainWindow();
        QLocale::setDefault(QLocale::system());
        useLanguage(QString());
    }

private:
    // The program's own start: its language chosen from the user's languages before any window.
    void startIn(const QStringList& uiLanguages, const QLocale& locale) {
        QLocale::setDefault(locale);
        useLanguage(chosenLanguage(uiLanguages, translatedLanguages()));
        openMainWindow(Start::Active);
    }
};

void GermanWindowsTest::theWindowsSpeakTheChosenLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("menuBar");
    QTest::addColumn<QStringList>("dataMenu");
    QTest::addColumn<QStringList>("box");  // title, text, Qt's Cancel button
    QTest::addColumn<QStringList>("sheetWindow");  // title, the details' labels, Print, Close
    QTest::addColumn<QStringList>("sheet");  // title, count date, the hours' heading, hour 18
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QStringList>("grid");  // the rows' labels, a refused cell's tip, Undo's item
    QTest::newRow("a German desktop")
        << QStringList{"de-DE", "de"} << QLocale(QLocale::German, QLocale::Germany)
        << QStringList{"Daten", "Ansicht", "Simulation starten", "Minimieren", "Beenden"}
        << QStringList{"Speichern", "Laden", "Leeren", "Drucken", "Druckeinrichtung"}
        << QStringList{"Warnung", "\nBuchstabe gefunden!\nGanze Zahl erwartet!", "Abbrechen"}
        << QStringList{"Zählblatt", "Zählstelle:", "Zähldatum:", "Richtung:", "Bemerkungen:",
                       "Drucken...", "Schließen"}
        << QStringList{"Stündliche Zählung", "Zähldatum: 2026-05-04, Montag",
                       "Stunde Uhrzeit Pkw Anteil Fußgänger Anteil",
                       "18 17:00-18:00 330 11,2\u00a0% 140 11,2\u00a0%"}
        << "Pkw 2.942   Fußgänger 1.246   Spitze: Pkw Stunde 18 (330), Fußgänger Stunde 18 (140)"
        << QStringList{"Stunden", "Pkw", "Fußgänger", "Keine ganze Zahl: die Anzahl 0 bleibt",
                       "Einfügen rückgängig machen"};
    QTest::newRow("the C locale")
        << QLocale::system().uiLanguages() << QLocale::system()
        << QStringList{"Data", "Layout", "Run Simulation", "Minimise", "Exit"}
        << QStringList{"Save", "Load", "Clear", "Print", "Print Setup"}
        << QStringList{"Warning", "\nLetter Found!\nInteger Expected!", "Cancel"}
        << QStringList{"Count Sheet", "Site:", "Count date:", "Direction:", "Notes:", "Print...",
                       "Close"}
        << QStringList{"Hourly counts", "Count date: 2026-05-04, Monday",
                       "Hour Time Cars Share People Share", "18 17:00-18:00 330 11.2% 140 11.2%"}
        << "Cars 2,942   People 1,246   Peak: cars hour 18 (330), people hour 18 (140)"
        << QStringList{"Hours", "Cars", "People", "Not a whole number: the count 0 is kept",
                       "Undo Paste"};
}

void GermanWindowsTest::theWindowsSpeakTheChosenLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, menuBar);
    QFETCH(QStringList, dataMenu);
    QFETCH(QStringList, box);
    QFETCH(QStringList, sheetWindow);
    QFETCH(QStringList, sheet);
    QFETCH(QString, totals);
    QFETCH(QStringList, grid);
    startIn(uiLanguages, locale);

    QCOMPARE(actionTexts(window_->menuBar()->actions()), menuBar);
    QCOMPARE(actionTexts(window_->findChild<QMenu*>("Data1")->actions()), dataMenu);

    // A word in a cell: the check's box, with Qt's own buttons in the same language.
    QVERIFY(pressGridCell(grid_, 3, 1));
    typeText(grid_, "abc");
    QStringList shownBox;
    answers_->then([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(message, "expected a message box");
        shownBox = {message->windowTitle(), message->text(),
                    message->button(QMessageBox::Cancel)->text()};
        QTest::keyClick(message, Qt::Key_Return);
    });
    QVERIFY(pressGridCell(grid_, 4, 2));
    WAIT_VERIFY(answers_->done());
    QCOMPARE(shownBox, box);
    const QAbstractItemModel* model = grid_->model();
    QStringList shownGrid = {grid_->cellString(0, 0),
                             model->headerData(0, Qt::Vertical).toString(),
                             model->headerData(1, Qt::Vertical).toString(),
                             model->data(model->index(0, 2), Qt::ToolTipRole).toString()};
    // A paste, named in the cell menu's Undo.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    pressKey(grid_, Qt::Key_V, Qt::ControlModifier);
    QMenu* menu = openGridCellMenu(grid_, 5, 1);
    QVERIFY(menu);
    shownGrid << menu->findChild<QAction*>("cellMenuUndo")->text();
    menu->close();
    QCOMPARE(shownGrid, grid);

    for (int hour = 1; hour <= kHours; ++hour) {
        writeCell(hour, kCarsRow, QString::number(carsAt(hour)));
        writeCell(hour, kPeopleRow, QString::number(peopleAt(hour)));
    }
    QVERIFY(pressGridCell(grid_, 1, 1));
    QVERIFY2(window_->totals()->text().endsWith(totals), qPrintable(window_->totals()->text()));

    QStringList shownSheetWindow;
    answers_->then(inSheetWindow([&](QWidget* modal) {
        shownSheetWindow << modal->windowTitle();
        const auto* form = modal->findChild<QFormLayout*>();
        QVERIFY(form);
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole)) {
                shownSheetWindow << qobject_cast<QLabel*>(item->widget())->text();
            }
        }
        shownSheetWindow << buttonNamed(modal, "PrintButton")->text()
                         << buttonNamed(modal, "CloseButton")->text();
    }));
    window_->findChild<QAction*>("Print1")->trigger();
    WAIT_VERIFY(answers_->done());
    QCOMPARE(shownSheetWindow, sheetWindow);

    // The paper: the sheet's texts of the same day, counted on a Monday.
    CountSheet counts;
    counts.table = window_->state().day.table;
    counts.countDate = QDate(2026, 5, 4);
    const SheetTexts texts = sheetTextsOf(counts);
    QCOMPARE((QStringList{texts.title, texts.head.at(1), texts.hours.rows.at(0).join(' '),
                          texts.hours.rows.at(18).join(' ')}),
             sheet);
}

// Every text the main window, its menus and the window "Count Sheet" show or speak is another in
// German than in English, but for the words the two languages share.
void GermanWindowsTest::noTextOfTheWindowsStaysEnglishInGerman() {
    // The words German writes as English does, the German locale's own names of months among
    // them (the calendar's).
    QStringList alike = {"OK", "Simulation", "Pause"};
    const QLocale germanNames(QLocale::German, QLocale::Germany);
    for (int month = 1; month <= 12; ++month) alike << germanNames.monthName(month);
    ShownTexts english;
    ShownTexts german;
    for (auto [texts, languages, locale] :
         {std::tuple{&english, QStringList{"C"}, QLocale::system()},
          std::tuple{&german, QStringList{"de-DE"}, QLocale(QLocale::German, QLocale::Germany)}}) {
        startIn(languages, locale);
        *texts = textsOf(window_.get());
        // The pointer by a capture of its own: clang 14 (clang-tidy's) cannot capture a
        // structured binding.
        answers_->then(
            inSheetWindow([shown = texts](QWidget* modal) { shown->merge(textsOf(modal)); }));
        window_->findChild<QAction*>("Print1")->trigger();
        WAIT_VERIFY(answers_->done());
        closeMainWindow();
    }
    QVERIFY(english.size() > 40);
    static const QRegularExpression kWord(QStringLiteral("[A-Za-z]{2}"));
    QStringList stays;
    for (const auto& [key, text] : english) {
        const auto translated = german.find(key);
        QVERIFY2(translated != german.end(), qPrintable("not in German: " + key));
        if (translated->second == text && !alike.contains(text) && text.contains(kWord)) {
            stays << key + " \"" + text + "\"";
        }
    }
    QVERIFY2(stays.isEmpty(), qPrintable("stays English: " + stays.join("; ")));
}

QTEST_MAIN(GermanWindowsTest)
#include "german_windows_test.moc"
