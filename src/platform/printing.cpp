#include "platform/printing.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/application.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <system_error>

// Whether the printer's driver gives its settings (a DEVMODE). On one that gives none (a driver
// that is missing or broken, or a printer entered by hand) Windows' print dialog does not accept
// OK, and Qt's page set-up dialog reads the settings it did not get and crashes.
static bool printerGivesSettings(const QString& name) {
    std::wstring printer = name.toStdWString();
    HANDLE handle = nullptr;
    if (!::OpenPrinterW(printer.data(), &handle, nullptr)) return false;
    const LONG size = ::DocumentPropertiesW(nullptr, handle, printer.data(), nullptr, nullptr, 0);
    ::ClosePrinter(handle);
    return size > 0;
}

static void showPrinterWithoutSettings(const QString& name) {
    Application::showFailureText(
        QCoreApplication::translate(
            "Printing",
            "The printer \"%1\" gives no settings, so nothing can be printed on it: its driver "
            "may be missing. Choose another printer in Windows' settings under Printers & "
            "scanners, or add this one again.")
            .arg(name));
}
#endif

namespace {

constexpr double kLeastMarginMm = 12;

// Where no printer tells its paper, the paper of the system's measures.
QPageSize defaultPaper() {
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}

}  // namespace

QPageLayout withSheetMargins(QPageLayout layout) {
    const QPageLayout::Unit units = layout.units();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF margins = layout.margins();
    layout.setMargins(QMarginsF(std::max({margins.left(), least.left(), kLeastMarginMm}),
                                std::max({margins.top(), least.top(), kLeastMarginMm}),
                                std::max({margins.right(), least.right(), kLeastMarginMm}),
                                std::max({margins.bottom(), least.bottom(), kLeastMarginMm})));
    layout.setUnits(units);
    return layout;
}

Printing::Printing(QWidget* owner) : owner_(owner) {}

Printing::~Printing() = default;

QPrinter& Printing::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setCreator(QStringLiteral("Traffic Counts"));
        const bool native = printer_->outputFormat() == QPrinter::NativeFormat;
        const QPageSize paper = native ? printer_->pageLayout().pageSize() : defaultPaper();
        // The page goes on the printer once a dialog has found it usable: on Windows a printer
        // whose driver gives no settings cannot take one.
        layout_ = withSheetMargins(
            QPageLayout(paper, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    }
    return *printer_;
}

QPageLayout Printing::pageLayout() {
    printer();
    return layout_;
}

// The run's page on the printer, its margins raised to the printer's least where they are
// larger. A paper the printer does not list is still asked for, as Qt picks its nearest.
void Printing::putPageOnPrinter() {
    QPrinter& printer = *printer_;
    if (!printer.setPageLayout(layout_)) {
        printer.setPageSize(layout_.pageSize());
        printer.setPageOrientation(layout_.orientation());
    }
    printer.setPageMargins(withSheetMargins(printer.pageLayout()).margins(QPageLayout::Millimeter),
                           QPageLayout::Millimeter);
}

// With no printer, Qt's printer writes PDF files: one installed but not the default is taken
// instead. Windows' own dialogs work on installed printers only; with none they would return
// at once, so the user is told why either way. On Windows the same for a printer that gives no
// settings.
bool Printing::hasPrinter() {
    QPrinter& printer = this->printer();
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        if (!installed.isEmpty()) printer.setPrinterName(installed.constFirst());
    }
#ifdef _WIN32
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        if (printerGivesSettings(printer.printerName())) return true;
        showPrinterWithoutSettings(printer.printerName());
        return false;
    }
    Application::showFailureText(QCoreApplication::translate(
        "Printing",
        "No printer is installed. Add one in Windows' settings under Printers & scanners "
        "(\"Microsoft Print to PDF\" prints to a file)."));
#else
    if (printer.outputFormat() == QPrinter::NativeFormat) return true;
    Application::showFailureText(QCoreApplication::translate(
        "Printing",
        "No printer is installed. \"Save as PDF...\" writes the count sheet to a PDF file."));
#endif
    return false;
}

// A new dialog each time, made on the run's page: Qt's dialogs read the printer's page when they
// are made and write their own back when accepted, so a kept dialog would put an old choice back.
// Linux's dialog works on a PDF printer, which offers every paper: a printer's own list would
// start it on that printer's default paper. Windows' dialog needs an installed printer.
bool Printing::executePageSetup(QWidget* parent) {
#ifdef _WIN32
    if (!hasPrinter()) return false;
    QPrinter& printer = this->printer();
    putPageOnPrinter();
#else
    printer();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The margins' boxes start at the least margin the sheet takes.
    QPageLayout offered = layout_;
    offered.setUnits(QPageLayout::Millimeter);
    offered.setMinimumMargins(withSheetMargins(offered).margins());
    printer.setPageLayout(offered);
#endif
    QPageSetupDialog dialog(&printer, parent ? parent : owner_);
    dialog.setObjectName("PrinterSetupDialog1");
    if (dialog.exec() != QDialog::Accepted) return false;
    layout_ = withSheetMargins(printer.pageLayout());
    putPageOnPrinter();
    return true;
}

bool Printing::executePrint(const QString& documentName, QWidget* parent) {
    if (!hasPrinter()) return false;
    QPrinter& printer = this->printer();
    printer.setDocName(documentName);
    printer.setOutputFileName(QString());
    putPageOnPrinter();
    QPrintDialog dialog(&printer, parent ? parent : owner_);
    dialog.setObjectName("PrintDialog1");
    // The sheet is one page: no page ranges, selection or current page to choose; no file.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Whatever paper the dialog's own settings hold, the page set-up's is printed.
    putPageOnPrinter();
    return true;
}

void Printing::print(const std::function<bool(QPaintDevice&)>& paint) {
    if (paint(printer())) return;
    Application::showFailureText(
        QCoreApplication::translate("Printing", "The sheet was not printed: %1.")
            .arg(failureReason()));
}

// Qt does not pass on why a job failed; Windows keeps the reason of its last failed call.
QString Printing::failureReason() const {
#ifdef _WIN32
    const DWORD error = ::GetLastError();
    if (error != 0) {
        return QCoreApplication::translate("Printing",
                                           "the printer \"%1\" did not accept the job (%2)")
            .arg(printer_->printerName(),
                 QString::fromStdString(std::system_category().message(static_cast<int>(error))));
    }
#endif
    return QCoreApplication::translate("Printing", "the printer \"%1\" did not accept the job")
        .arg(printer_->printerName());
}
