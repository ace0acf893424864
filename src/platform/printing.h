// The printer that Print and Print Setup share for the run, with the print dialog
// (PrintDialog1) and the page set-up dialog (PrinterSetupDialog1). Nothing of it is written to
// disk. The printer and the dialogs are made when first needed: finding the system's printers
// can take a moment, and a run that never prints should not wait for it.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPaintDevice;
class QPageSetupDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

class TPrinting {
public:
    explicit TPrinting(QWidget* owner);
    ~TPrinting();
    TPrinting(const TPrinting&) = delete;
    TPrinting& operator=(const TPrinting&) = delete;

    // Paper size, orientation and margins for the printer; true when the user chose Ok. Both
    // dialogs say so in the failure box when there is no printer they can work on.
    bool ExecutePageSetup();
    // The platform's print dialog on the printer, for a document of that name (a file printed
    // to is named after it); true when the user chose to print.
    bool ExecutePrint(const QString& documentName);
    // Paints one job on the printer. When the job cannot start or finish (`paint` gives false),
    // one failure box says why, with the system's reason where it gives one.
    void Print(const std::function<bool(QPaintDevice&)>& paint);

private:
    QPrinter& Printer();
    bool HasDialogPrinter();
    QString FailureReason() const;

    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;  // owned by owner_
    QPageSetupDialog* setupDialog_ = nullptr;
};
