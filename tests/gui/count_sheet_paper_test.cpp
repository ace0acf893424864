// Printing on paper from the window "Count Sheet", on a printer of a CUPS print server of the
// test's own: the print dialog offers printers only, and the page set-up holds for every print of
// the run, chosen before the first or between two (Qt's print dialog would otherwise put back the
// paper it was first made with).
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QTest>

#include "count_sheet_answers.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "pdf_tools.h"
#include "platform/application.h"
#include "print_server.h"
#include "user_input.h"

namespace {

PrintServer* server = nullptr;
QString serverMissing;  // why there is no print server, when there is none

const QString kPrinter = "Sheets";

// The paper a page was printed on (pdfinfo's size in points) and whether the sheet lies turned a
// quarter round on it, as a landscape page lies on upright paper.
struct Printed {
    QString paper;
    bool turned = false;
    QString said() const { return paper + (turned ? ", turned" : ", upright"); }
};

const QString kLetter = "612 x 792 pts";

// Prints from the print dialog on the printer it offers, after checking that it offers no file.
void printOnThePrinter(QWidget* modal) {
    auto* printers = modal->findChild<QComboBox*>("printers");
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    QVERIFY2(printers && buttons, "not the print dialog");
    QStringList offered;
    for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
    QVERIFY2(!offered.join(' ').contains("File"), qPrintable(offered.join(", ")));
    QCOMPARE(printers->currentText(), kPrinter);
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
}

}  // namespace

class CountSheetPaperTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thePageSetUpHoldsForEveryPrint_data();
    void thePageSetUpHoldsForEveryPrint();

private:
    void setUpLetterLandscape();
    // Prints the sheet from the window "Count Sheet": what the printer put on paper.
    void printOnPaper(Printed* printed);
};

void CountSheetPaperTest::init() {
    if (!serverMissing.isEmpty())
        QSKIP(qPrintable("no print server of the test's own: " + serverMissing));
    openMainWindow(Start::Active);
}

void CountSheetPaperTest::cleanup() {
    if (window_) closeMainWindow();
}

void CountSheetPaperTest::setUpLetterLandscape() {
    answers_->then(chooseLetterLandscape);
    QVERIFY(chooseMenuItem(window_.get(), "PrintSetup1"));
    WAIT_VERIFY(answers_->done());
}

void CountSheetPaperTest::printOnPaper(Printed* printed) {
    const QString file = server->printedFile("sheet.pdf");
    QFile::remove(file);
    answers_->then(inSheetWindow([&](QWidget* modal) {
        answers_->then(printOnThePrinter);
        click(modal, "PrintButton");
    }));
    QVERIFY(chooseMenuItem(window_.get(), "Print1"));
    WAIT_VERIFY(answers_->done());
    QVERIFY2(server->waitForJobs(kPrinter), "the job did not complete");
    printed->paper = pdfInfo(file, "Page size").section(" (", 0, 0);
    const QRectF title = pdfWordBox(file, "Hourly");
    QVERIFY2(!title.isEmpty(), "the printed page has no title");
    printed->turned = title.height() > title.width();
}

enum class SetUp { BeforeTheFirstPrint, BetweenTwoPrints };

void CountSheetPaperTest::thePageSetUpHoldsForEveryPrint_data() {
    QTest::addColumn<SetUp>("setUp");
    QTest::newRow("set-up before") << SetUp::BeforeTheFirstPrint;
    QTest::newRow("set-up between") << SetUp::BetweenTwoPrints;
}

// Letter in landscape, chosen before the first print or between two, comes out on Letter paper
// with the sheet turned, for every print after it.
void CountSheetPaperTest::thePageSetUpHoldsForEveryPrint() {
    QFETCH(SetUp, setUp);
    Printed first;
    Printed second;
    Printed third;
    if (setUp == SetUp::BeforeTheFirstPrint) setUpLetterLandscape();
    printOnPaper(&first);
    if (setUp == SetUp::BetweenTwoPrints) setUpLetterLandscape();
    printOnPaper(&second);
    printOnPaper(&third);
    if (setUp == SetUp::BeforeTheFirstPrint) {
        QVERIFY2(first.paper == kLetter && first.turned, qPrintable(first.said()));
    } else {
        QVERIFY2(!first.turned, qPrintable(first.said()));
    }
    for (const Printed* later : {&second, &third}) {
        QVERIFY2(later->paper == kLetter && later->turned, qPrintable(later->said()));
    }
}

// The print server is started, and named to the printing library, before anything prints.
int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    PrintServer printServer;
    serverMissing = printServer.start();
    if (serverMissing.isEmpty()) {
        qputenv("CUPS_SERVER", printServer.socket().toLocal8Bit());
        if (!printServer.addFilePrinter(kPrinter, printServer.printedFile("sheet.pdf"))) {
            serverMissing = "lpadmin could not add the printer";
        }
    }
    server = &printServer;
    CountSheetPaperTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "count_sheet_paper_test.moc"
