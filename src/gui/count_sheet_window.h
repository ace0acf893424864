// The window "Count Sheet" that Print opens: a live preview of the day's sheet, fitted to the
// preview's width and zoomed in and out by its buttons or Ctrl+plus and Ctrl+minus, beside the
// details the person who counted adds to it (site, count date, direction, notes), with the page
// set-up, printing on a printer, and saving the sheet as a PDF through the program's own save.
// The window is made once and kept, so the details last for the run, like the colours; nothing
// of them is written to disk.
#pragma once

#include <QDialog>
#include <memory>

#include "gui/count_sheet.h"

class HostFiles;
class QComboBox;
class QLayout;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QAction;
class QPrinter;
class QPrintPreviewWidget;
class FileDialog;
class Printing;

class CountSheetWindow : public QDialog {
    Q_OBJECT

public:
    // Prints through `printing`, the run's page set-up and printer; writes PDFs through `host`.
    CountSheetWindow(Printing& printing, HostFiles& host, QWidget* parent);
    ~CountSheetWindow() override;

    // Shows the sheet of these counts, colours and file, with the details as last entered, and
    // returns when the window is closed.
    void open(const CountSheet& counts);

    // The sheet as it would be printed now: the counts with the details and the time.
    CountSheet sheetNow() const;

private:
    QLayout* buildDetails();
    QLayout* buildButtons();
    QLayout* buildZoomButtons();
    void zoomBy(double factor);
    void enableZoomButtons();
    void onPageSetup();
    void onPrintSheet();
    void onSavePdf();
    void paintPreview(QPrinter* printer);
    void showPage();
    bool tellWhenItDoesNotFit(QPaintDevice& page);
    QString documentName() const;

    Printing& printing_;
    HostFiles& host_;
    CountSheet counts_;
    std::unique_ptr<QPrinter> previewPrinter_;  // on the run's page
    QPrintPreviewWidget* preview_ = nullptr;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QLineEdit* site_ = nullptr;
    QDateEdit* countDate_ = nullptr;
    QComboBox* direction_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    FileDialog* pdfDialog_ = nullptr;
};
