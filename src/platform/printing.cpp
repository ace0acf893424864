#include "platform/printing.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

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
static bool PrinterGivesSettings(const QString& name) {
    std::wstring printer = name.toStdWString();
    HANDLE handle = nullptr;
    if (!::OpenPrinterW(printer.data(), &handle, nullptr)) return false;
    const LONG size = ::DocumentPropertiesW(nullptr, handle, printer.data(), nullptr, nullptr, 0);
    ::ClosePrinter(handle);
    return size > 0;
}

static void ShowPrinterWithoutSettings(const QString& name) {
    TApplication::ShowFailureText(
        QStringLiteral("The printer \"%1\" gives no settings, so nothing can be printed on it: its "
                       "driver may be missing. Choose another printer in Windows' settings under "
                       "Printers & scanners, or add this one again.")
            .arg(name));
}
#endif

TPrinting::TPrinting(QWidget* owner) : owner_(owner) {}

TPrinting::~TPrinting() = default;

QPrinter& TPrinting::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setCreator(QStringLiteral("Traffic Counts"));
    }
    return *printer_;
}

// Windows' own dialogs work on installed printers only; with none (Windows has "Microsoft Print
// to PDF" unless it was removed) Qt would return from them at once, so the user is told why. The
// same for a printer that gives no settings.
bool TPrinting::HasDialogPrinter() {
#ifdef _WIN32
    if (Printer().outputFormat() != QPrinter::NativeFormat) {
        TApplication::ShowFailureText(QStringLiteral(
            "No printer is installed. Add one in Windows' settings under Printers & scanners "
            "(\"Microsoft Print to PDF\" prints to a file)."));
        return false;
    }
    if (!PrinterGivesSettings(Printer().printerName())) {
        ShowPrinterWithoutSettings(Printer().printerName());
        return false;
    }
#endif
    return true;
}

bool TPrinting::ExecutePageSetup() {
    if (!HasDialogPrinter()) return false;
    if (!setupDialog_) {
        setupDialog_ = new QPageSetupDialog(&Printer(), owner_);
        setupDialog_->setObjectName("PrinterSetupDialog1");
    }
    return setupDialog_->exec() == QDialog::Accepted;
}

bool TPrinting::ExecutePrint(const QString& documentName) {
    if (!HasDialogPrinter()) return false;
    QPrinter& printer = Printer();
    printer.setDocName(documentName);
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(&printer, owner_);
        printDialog_->setObjectName("PrintDialog1");
        // The sheet is one page: no page ranges, selection or current page to choose.
        printDialog_->setOptions(QAbstractPrintDialog::PrintToFile |
                                 QAbstractPrintDialog::PrintShowPageSize |
                                 QAbstractPrintDialog::PrintCollateCopies);
    }
    return printDialog_->exec() == QDialog::Accepted;
}

void TPrinting::Print(const std::function<bool(QPaintDevice&)>& paint) {
    if (paint(Printer())) return;
    TApplication::ShowFailureText(
        QStringLiteral("The sheet was not printed: %1.").arg(FailureReason()));
}

// Qt does not pass on why a job failed. A file to print to is tried the way the PDF printer
// opens it, which gives the system's reason; Windows keeps the reason of its last failed call.
QString TPrinting::FailureReason() const {
    const QString file = printer_->outputFileName();
    if (!file.isEmpty()) {
        const bool existed = QFileInfo::exists(file);
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return QStringLiteral("cannot write \"%1\" (%2)").arg(file, probe.errorString());
        }
        probe.close();
        if (!existed) probe.remove();
        return QStringLiteral("the PDF file \"%1\" could not be written").arg(file);
    }
#ifdef _WIN32
    const DWORD error = ::GetLastError();
    if (error != 0) {
        return QStringLiteral("the printer \"%1\" did not accept the job (%2)")
            .arg(printer_->printerName(),
                 QString::fromStdString(std::system_category().message(static_cast<int>(error))));
    }
#endif
    return QStringLiteral("the printer \"%1\" did not accept the job").arg(printer_->printerName());
}
