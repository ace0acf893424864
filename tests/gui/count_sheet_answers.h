// Answers to the window "Count Sheet" and the page set-up dialog, as a user gives them, and what
// a printed page's size reads as in pdfinfo; shared by the window's tests on PDFs and on paper.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <functional>

#include "modal_answers.h"

inline QPushButton* buttonNamed(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(name);
}

inline void click(QWidget* window, const char* name) {
    QPushButton* button = buttonNamed(window, name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Answers the count sheet window: does `steps` in it, then closes it.
inline ModalAnswers::Action inSheetWindow(std::function<void(QWidget*)> steps) {
    return [steps](QWidget* modal) {
        QVERIFY2(modal->objectName() == "CountSheetWindow", qPrintable(modal->objectName()));
        steps(modal);
        click(modal, "CloseButton");
    };
}

// Letter in landscape in the page set-up dialog.
inline void chooseLetterLandscape(QWidget* modal) {
    auto* sizes = modal->findChild<QComboBox*>("pageSizeCombo");
    auto* landscape = modal->findChild<QRadioButton*>("landscape");
    QVERIFY2(sizes && landscape, "not the page set-up dialog");
    const int letter = sizes->findText("Letter", Qt::MatchStartsWith);
    QVERIFY(letter >= 0);
    sizes->setCurrentIndex(letter);
    // On its round mark: a radio button takes clicks on its mark and caption only.
    QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(6, landscape->height() / 2));
    QTest::keyClick(modal, Qt::Key_Return);
}

// A page size as pdfinfo writes it ("792 x 612 pts (letter)").
inline bool isLetterLandscape(const QString& pdfPageSize) {
    return pdfPageSize.startsWith("792 x 612 pts");
}

inline bool isPortrait(const QString& pdfPageSize) {
    const QStringList parts = pdfPageSize.split(' ');
    return parts.size() >= 3 && parts[0].toDouble() < parts[2].toDouble();
}
