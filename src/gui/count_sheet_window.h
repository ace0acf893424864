// The window "Count Sheet" that Print opens: a live preview of the day's sheet, fitted to the
// preview's width and zoomed in and out by its buttons or Ctrl+plus and Ctrl+minus, beside the
// day's details (site, count date, direction, notes), which it shows and edits for the day the
// main window holds, with the page set-up, printing on a printer, and saving the sheet as a PDF
// through the program's own save. The window is made once and kept; the details are the day's,
// and Save writes them beside it.
#pragma once

#include <QDialog>
#include <memory>

#include "core/day_details.h"
#include "gui/count_sheet.h"
#include "platform/window_placement.h"

class HostFiles;
class QAction;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;
class QPlainTextEdit;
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

    // Shows the sheet of these counts, colours and file with the day's `details`, which the
    // window's fields show and change as they are edited, and returns when the window is closed.
    // `dayFile` is the day's simulation file, empty for a new day: "Save as PDF..." proposes its
    // folder and name.
    void open(const CountSheet& counts, DayDetails& details, const QString& dayFile);

    // The sheet as it would be printed now: the counts with the details and the time.
    CountSheet sheetNow() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLayout* buildDetails();
    QLayout* buildCountDate();
    QLayout* buildButtons();
    void showDetails();
    void takeDetail(std::string DayDetails::*field, const QString& text);
    void takeCountDate();
    void onCalendar();
    QString proposedPdf() const;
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
    // The day's details the window shows; its own empty ones before the first open.
    DayDetails noDetails_;
    DayDetails* details_ = &noDetails_;
    QString dayFile_;
    // The fields are being filled from the details: what they signal then is no edit.
    bool showing_ = false;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QLineEdit* site_ = nullptr;
    QLineEdit* countDate_ = nullptr;
    QLabel* countDateHint_ = nullptr;
    QToolButton* calendarButton_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QComboBox* direction_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    FileDialog* pdfDialog_ = nullptr;
    // Opened again, the window goes where it was last; the first time, over the main window.
    RememberedPlace place_;
};
