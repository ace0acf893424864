// The run's page set-up and its printer: the paper, orientation and margins that every print,
// preview and PDF of the run uses, the page set-up dialog (PrinterSetupDialog1) that chooses
// them, and the print dialog (PrintDialog1) that sends a job to a printer. Nothing of it is
// written to disk. The printer is made when first needed: finding the system's printers can take
// a moment, and a run that never prints should not wait for it.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPaintDevice;
class QPrinter;
class QWidget;

class Printing {
public:
    explicit Printing(QWidget* owner);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    // The run's paper, orientation and margins: at first the default printer's paper (else A4,
    // or Letter where the system measures in inches) upright with margins of 12 mm; then what
    // the page set-up last chose. No margin is ever less than 12 mm, nor than the printer's
    // least.
    QPageLayout pageLayout();

    // The page set-up dialog over `parent` on the run's page; true when the user chose Ok, and
    // then the choice holds for the rest of the run.
    bool executePageSetup(QWidget* parent);

    // The platform's print dialog over `parent`, for a job of that name. It offers printers only:
    // a PDF is the count sheet window's "Save as PDF...", which writes it through the program's
    // own save. Paper and margins stay the page set-up's. True when the user chose to print;
    // false when cancelled, or when no printer is installed (a box says so).
    bool executePrint(const QString& documentName, QWidget* parent);

    // The printer the print dialog chose, on the run's page.
    QPrinter& printer();

    // Paints one job on the printer. When the job cannot start or finish (`paint` gives false),
    // one failure box says why, with the system's reason where it gives one.
    void print(const std::function<bool(QPaintDevice&)>& paint);

private:
    bool hasPrinter();
    void putPageOnPrinter();
    QString failureReason() const;

    QWidget* owner_;
    std::unique_ptr<QPrinter> printer_;
    QPageLayout layout_;  // invalid until the printer is made: it starts on the printer's paper
};

// The layout with every margin raised to at least 12 mm and the layout's own least margins.
QPageLayout withSheetMargins(QPageLayout layout);
