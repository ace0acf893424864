// A CUPS print server of the test's own, on a socket in a temporary folder, so that a test prints
// on a real printer without any print server of the machine: no server needs to run, and none is
// touched. Its printer is a raw queue into a file, which then holds what the program sent.
// Programs find the server through CUPS_SERVER, which must be set before the first print call.
#pragma once

#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "hang_limit.h"

class PrintServer {
public:
    ~PrintServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(kHangLimitMs)) server_.kill();
            server_.waitForFinished(kHangLimitMs);
        }
    }

    QString socket() const { return folder_.filePath("cups/cups.sock"); }

    // Starts the server; the empty text, or why it could not start.
    QString start() {
        const QString cupsd = "/usr/sbin/cupsd";
        if (!QFileInfo(cupsd).isExecutable()) return "no CUPS print server (Debian's cups)";
        if (QStandardPaths::findExecutable("lpadmin").isEmpty()) return "no lpadmin (cups-client)";
        const QString cups = folder_.filePath("cups");
        for (const char* part : {"etc", "spool", "tmp", "cache", "state", "log"}) {
            QDir().mkpath(cups + "/" + part);
        }
        QDir().mkpath(folder_.filePath("printed"));
        // The server's own user (it drops root) must reach the files it prints into.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        for (const QString& path : {folder_.path(), cups, cups + "/tmp"}) {
            QFile::setPermissions(path, open);
        }
        QFile::setPermissions(folder_.filePath("printed"),
                              open | QFile::WriteGroup | QFile::WriteOther);
        write(cups + "/etc/cups-files.conf",
              QString("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                      "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                      "PageLog %1/log/page_log\nFileDevice Yes\n")
                  .arg(cups));
        write(cups + "/etc/cupsd.conf",
              QString("Listen %1\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                      "</Policy>\n")
                  .arg(socket()));
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // The server ends with the test, even one that crashes.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(cupsd,
                      {"-f", "-c", cups + "/etc/cupsd.conf", "-s", cups + "/etc/cups-files.conf"});
        if (!server_.waitForStarted(kHangLimitMs)) return "the print server did not start";
        // Ready once it answers on its socket.
        QElapsedTimer waited;
        waited.start();
        while (run("lpstat", {"-r"}).contains("not running") || !QFileInfo::exists(socket())) {
            if (server_.state() == QProcess::NotRunning || waited.elapsed() > kHangLimitMs) {
                return "the print server did not answer: " + server_.readAll();
            }
            QThread::msleep(50);
        }
        return {};
    }

    // Adds a printer of A4 and Letter paper that writes each job into `file` as a PDF, on the
    // paper and in the orientation the job asked for; true when it was added.
    bool addFilePrinter(const QString& name, const QString& file) {
        const QString ppd = folder_.filePath("pdf-printer.ppd");
        write(ppd, kPdfPrinter);
        QProcess lpadmin;
        lpadmin.setEnvironment(environment());
        lpadmin.start("lpadmin", {"-p", name, "-E", "-v", "file://" + file, "-P", ppd});
        return lpadmin.waitForFinished(kHangLimitMs) && lpadmin.exitCode() == 0;
    }

    QString printedFile(const QString& name) const { return folder_.filePath("printed/" + name); }

    // Waits until the printer has no job that is not completed; false when one is still there.
    bool waitForJobs(const QString& printer) {
        QElapsedTimer waited;
        waited.start();
        while (!run("lpstat", {"-W", "not-completed", "-o", printer}).trimmed().isEmpty()) {
            if (waited.elapsed() > kHangLimitMs) return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    // A printer description whose last filter hands the job on as a PDF (CUPS' own pdftopdf
    // puts it on the paper asked for).
    static constexpr const char* kPdfPrinter = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFPRINT.PPD"
*Manufacturer: "Test"
*Product: "(PDF printer)"
*ModelName: "PDF printer"
*ShortNickName: "PDF printer"
*NickName: "PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
)ppd";

    QStringList environment() const {
        QStringList environment = QProcess::systemEnvironment();
        environment << "CUPS_SERVER=" + socket();
        return environment;
    }

    QString run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setEnvironment(environment());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(kHangLimitMs);
        return QString::fromLocal8Bit(process.readAll());
    }

    static void write(const QString& path, const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    }

    QTemporaryDir folder_;
    QProcess server_;
};
