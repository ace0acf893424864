// Layout -> Fonts takes sizes from 6 to 72 pixels only: Ok on a size outside them is refused
// with a box naming the limits in points, and the dialog stays open on it.
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QtTest>

#include "main_window_fixture.h"
#include "modal_answers.h"
#include "platform/application.h"
#include "user_input.h"

class FontLimitsTest : public MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { openMainWindow(Start::Active); }
    void cleanup() { closeMainWindow(); }

    void sizesOutsideTheLimitsAreRefused_data();
    void sizesOutsideTheLimitsAreRefused();
};

// The offscreen screen has 96 dots per inch: 6 pixels are 4.5 points, 72 pixels 54 points.
void FontLimitsTest::sizesOutsideTheLimitsAreRefused_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("4 points, 5.3 pixels") << 4 << false;
    QTest::newRow("5 points, 6.7 pixels") << 5 << true;
    QTest::newRow("54 points, 72 pixels") << 54 << true;
    QTest::newRow("55 points, 73.3 pixels") << 55 << false;
}

void FontLimitsTest::sizesOutsideTheLimitsAreRefused() {
    QFETCH(int, points);
    QFETCH(bool, accepted);
    QCOMPARE(window_->logicalDpiY(), 96);
    const QFont before = window_->font();
    // Ok is pressed once this answer has returned, so that the refusal box it opens is answered
    // next, and then the dialog it leaves open.
    answers_->then([points](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        QVERIFY2(dialog, "expected the font dialog");
        dialog->setCurrentFont(QFont("Liberation Sans", points));
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    });
    QString refusal;
    bool stillOpen = false;
    if (!accepted) {
        answers_->then(ModalAnswers::readMessage(nullptr, &refusal));
        answers_->then([&stillOpen](QWidget* modal) {
            stillOpen = qobject_cast<QFontDialog*>(modal) != nullptr;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
    }
    QVERIFY(chooseMenuItem(window_.get(), "Fonts1"));
    QVERIFY(answers_->done());
    if (accepted) {
        QCOMPARE(window_->font().pointSize(), points);
    } else {
        QCOMPARE(refusal, QString("Size must be between 5 and 54 points."));
        QVERIFY2(stillOpen, "the refusal closed the font dialog");
        QCOMPARE(window_->font(), before);
    }
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Application app(argc, argv);
    FontLimitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "font_limits_test.moc"
