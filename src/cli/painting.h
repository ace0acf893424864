// What the commands that paint (print, and report with --pdf) share in the program that paints:
// Qt's platform with no display, the page of the PDF, the guard that keeps OUT from being one
// of the days or a file that is no PDF, and the PDF delivered to OUT or the standard output.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/print_request.h"

class QGuiApplication;

// The application object fonts and painting need, on the offscreen platform unless one exists:
// it runs with no display, whatever the environment asks. The pages speak the user's language
// and write numbers as the user's locale does, as the window's printed sheets do; the messages
// and the CSV stay English and plain. Qt's notes about its set-up are kept
// off the command's standard error, which lists the days that failed.
class PaintingPlatform {
public:
    PaintingPlatform();
    ~PaintingPlatform();
    PaintingPlatform(const PaintingPlatform&) = delete;
    PaintingPlatform& operator=(const PaintingPlatform&) = delete;

private:
    QtMessageHandler previousHandler_ = nullptr;
    char name_[19] = "traffic-counts-cli";
    std::vector<char*> arguments_;
    int count_ = 0;
    std::unique_ptr<QGuiApplication> app_;
};

// The page the command line asks for, with the least margins Print gives a PDF.
QPageLayout pageLayoutOf(const PrintCommandLine& request);

// The program the commands' PDFs name as their creator.
inline const QString kPdfCreator = QStringLiteral("traffic-counts-cli");

// What stands in the way of writing OUT: one of the days (the same file, by whichever name or
// link), or an existing regular file that is no PDF, unless forced. Empty when nothing does.
class OutGuard {
public:
    explicit OutGuard(const PrintCommandLine& request);

    // Whether the day `name` is OUT itself.
    bool isOut(const std::string& name) const;

    // An existing OUT that does not begin as every PDF does, so no PDF this command wrote.
    bool isOtherFile() const;

private:
    const PrintCommandLine& request_;
    std::filesystem::path out_;
    bool exists_ = false;
};

// Before anything is painted: the day that is OUT, or an OUT that is no PDF, stops `command`
// with its line; so does having no day to paint. Gives 0 when the PDF is to be painted, or the
// exit status.
int checkOut(const char* command, const PrintCommandLine& request, const OutGuard& guard,
             bool outIsADay, bool anyDay, std::ostream& errors);

// Writes the PDF to the standard output for an OUT of "-", else saves it as OUT as Save saves;
// an empty PDF is one that could not be painted. Gives `status`, or 1 when the PDF was not
// delivered.
int deliverPdf(const QByteArray& pdf, const PrintCommandLine& request, const char* what, int status,
               Streams streams);
