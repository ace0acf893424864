#include "gui/count_sheet_window.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "core/pdf_target.h"
#include "core/whole_file_save.h"
#include "gui/pdf_document.h"
#include "platform/application.h"
#include "platform/core_texts.h"
#include "platform/file_dialogs.h"
#include "platform/printing.h"
#include "platform/replace_box.h"
#include "platform/window_placement.h"

namespace {

constexpr QSize kDesignedSize(960, 680);
// Each zoom step, and the sizes it stays between, as factors of the page's real size on the
// screen: from a quarter, small enough to see the whole page, to four times, more than anyone
// needs to read a count.
constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 0.25;
constexpr double kMostZoom = 4.0;

QPushButton* addButton(QVBoxLayout* column, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Enter in a detail's field presses no button.
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

// The count date a typed text stands for, as YYYY-MM-DD: the text itself, or with a one-digit
// month or day ("2026-5-4"); empty when the text is no date.
std::string countDateOf(const QString& typed) {
    static const QRegularExpression kDate(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch parts = kDate.match(typed.trimmed());
    if (!parts.hasMatch()) return {};
    const QDate date(parts.captured(1).toInt(), parts.captured(2).toInt(),
                     parts.captured(3).toInt());
    const std::string text = date.toString(Qt::ISODate).toStdString();
    return isCountDate(text) ? text : std::string();
}

}  // namespace

CountSheetWindow::CountSheetWindow(Printing& printing, HostFiles& host, QWidget* parent)
    : QDialog(parent), printing_(printing), host_(host) {
    setObjectName("CountSheetWindow");
    setWindowTitle(tr("Count Sheet"));
    setFont(defaultWindowFont(this));
    // The preview is painted on a PDF printer of the run's page: what "Save as PDF..." writes.
    previewPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    previewPrinter_->setOutputFormat(QPrinter::PdfFormat);
    preview_ = new QPrintPreviewWidget(previewPrinter_.get(), this);
    preview_->setObjectName("SheetPreview");
    preview_->setAccessibleName(tr("Count sheet preview"));
    preview_->setMinimumSize(240, 320);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &CountSheetWindow::paintPreview);
    // The fitted zoom changes with the window's size.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &CountSheetWindow::enableZoomButtons);
    pdfDialog_ =
        new FileDialog(FileDialog::Kind::Save, this, "SavePdfDialog1", FileDialog::Files::Pdf);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(preview_, 1);
    // The details and buttons take the room they need; the preview takes the rest.
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buildDetails());
    column->addStretch(1);
    column->addLayout(buildButtons());
    side->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    layout->addWidget(side);
    resize(kDesignedSize.boundedTo(screen()->availableSize() * 0.9));
}

CountSheetWindow::~CountSheetWindow() = default;

// Each change of a detail is the day's at once, and shows on the preview.
QLayout* CountSheetWindow::buildDetails() {
    auto* form = new QFormLayout;
    site_ = new QLineEdit;
    site_->setObjectName("SiteEdit");
    direction_ = new QComboBox;
    direction_->setObjectName("DirectionBox");
    direction_->setEditable(true);
    direction_->addItems({tr("Both directions"), tr("Northbound"), tr("Southbound"),
                          tr("Eastbound"), tr("Westbound"), tr("Inbound"), tr("Outbound")});
    direction_->setCurrentIndex(-1);
    direction_->setInsertPolicy(QComboBox::NoInsert);
    notes_ = new QPlainTextEdit;
    notes_->setObjectName("NotesEdit");
    notes_->setTabChangesFocus(true);
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 6);
    form->addRow(tr("Site:"), site_);
    form->addRow(tr("Count date:"), buildCountDate());
    form->setWidget(form->rowCount(), QFormLayout::FieldRole, countDateHint_);
    form->addRow(tr("Direction:"), direction_);
    form->addRow(tr("Notes:"), notes_);
    connect(site_, &QLineEdit::textChanged, this,
            [this](const QString& text) { takeDetail(&DayDetails::site, text); });
    connect(direction_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { takeDetail(&DayDetails::direction, text); });
    connect(notes_, &QPlainTextEdit::textChanged, this,
            [this] { takeDetail(&DayDetails::notes, notes_->toPlainText()); });
    return form;
}

// The count date is a plain text field, so that a date typed over the selection, pasted or
// corrected with Backspace is taken exactly as it stands (a date edit's sections would each keep
// a part of the old date); the calendar beside it fills it in too.
QLayout* CountSheetWindow::buildCountDate() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    countDate_ = new QLineEdit;
    countDate_->setObjectName("CountDateEdit");
    countDate_->setPlaceholderText(tr("YYYY-MM-DD"));
    countDate_->setMaxLength(32);
    countDateHint_ = new QLabel(tr("Not a date: type it as YYYY-MM-DD."));
    countDateHint_->setObjectName("CountDateHint");
    countDateHint_->hide();
    calendarButton_ = new QToolButton;
    calendarButton_->setObjectName("CountDateCalendarButton");
    calendarButton_->setArrowType(Qt::DownArrow);
    calendarButton_->setAccessibleName(tr("Calendar"));
    calendarButton_->setToolTip(tr("Choose the count date on a calendar"));
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("CountDateCalendar");
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setAttribute(Qt::WA_WindowPropagation);  // the window's font, as its fields have
    calendar_->hide();
    row->addWidget(countDate_, 1);
    row->addWidget(calendarButton_);
    connect(countDate_, &QLineEdit::textChanged, this, &CountSheetWindow::takeCountDate);
    connect(calendarButton_, &QToolButton::clicked, this, &CountSheetWindow::onCalendar);
    const auto choose = [this](QDate date) {
        calendar_->hide();
        countDate_->setText(date.toString(Qt::ISODate));
        countDate_->setFocus();
    };
    connect(calendar_, &QCalendarWidget::clicked, this, choose);
    connect(calendar_, &QCalendarWidget::activated, this, choose);
    return row;
}

// The calendar opens under the field on the field's date, else on today.
void CountSheetWindow::onCalendar() {
    const QDate shown = QDate::fromString(QString::fromStdString(details_->countDate), Qt::ISODate);
    calendar_->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    calendar_->adjustSize();
    calendar_->move(countDate_->mapToGlobal(QPoint(0, countDate_->height())));
    calendar_->show();
    calendar_->setFocus();
}

void CountSheetWindow::takeDetail(std::string DayDetails::*field, const QString& text) {
    if (showing_) return;
    details_->*field = text.toStdString();
    preview_->updatePreview();
}

// A text that is no date leaves the day without one, and says so under the field.
void CountSheetWindow::takeCountDate() {
    const std::string date = countDateOf(countDate_->text());
    countDateHint_->setVisible(date.empty() && !countDate_->text().trimmed().isEmpty());
    if (showing_) return;
    details_->countDate = date;
    preview_->updatePreview();
}

void CountSheetWindow::showDetails() {
    showing_ = true;
    site_->setText(QString::fromStdString(details_->site));
    countDate_->setText(QString::fromStdString(details_->countDate));
    direction_->setEditText(QString::fromStdString(details_->direction));
    notes_->setPlainText(QString::fromStdString(details_->notes));
    showing_ = false;
}

QLayout* CountSheetWindow::buildButtons() {
    auto* column = new QVBoxLayout;
    column->addLayout(buildZoomButtons());
    connect(addButton(column, "PageSetupButton", tr("Page Setup...")), &QPushButton::clicked, this,
            guarded(this, &CountSheetWindow::onPageSetup));
    QPushButton* print = addButton(column, "PrintButton", tr("Print..."));
    print->setShortcut(QKeySequence::Print);  // Ctrl+P, as in most programs
    connect(print, &QPushButton::clicked, this, guarded(this, &CountSheetWindow::onPrintSheet));
    connect(addButton(column, "SavePdfButton", tr("Save as PDF...")), &QPushButton::clicked, this,
            guarded(this, &CountSheetWindow::onSavePdf));
    connect(addButton(column, "CloseButton", tr("Close")), &QPushButton::clicked, this,
            &QDialog::reject);
    return column;
}

// Zoom In and Zoom Out side by side, each with its keys: Ctrl+plus (also Ctrl+=, the plus key
// without Shift) and Ctrl+minus, wherever the focus is in the window.
QLayout* CountSheetWindow::buildZoomButtons() {
    auto* row = new QHBoxLayout;
    const auto addZoom = [this, row](const char* name, const QString& caption,
                                     const QList<QKeySequence>& keys, double factor) {
        auto* action = new QAction(caption, this);
        action->setShortcuts(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, factor] { zoomBy(factor); });
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setToolTip(keys.front().toString(QKeySequence::NativeText));
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        row->addWidget(button);
        return action;
    };
    zoomIn_ = addZoom("ZoomInButton", tr("Zoom In"),
                      {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, kZoomStep);
    zoomOut_ = addZoom("ZoomOutButton", tr("Zoom Out"), {QKeySequence::ZoomOut}, 1 / kZoomStep);
    return row;
}

void CountSheetWindow::zoomBy(double factor) {
    preview_->setZoomFactor(std::clamp(preview_->zoomFactor() * factor, kLeastZoom, kMostZoom));
    enableZoomButtons();
}

// A small margin keeps a factor that rounding left just short of a bound from taking one more,
// tiny, step.
void CountSheetWindow::enableZoomButtons() {
    const double zoom = preview_->zoomFactor();
    zoomIn_->setEnabled(zoom < kMostZoom * 0.999);
    zoomOut_->setEnabled(zoom > kLeastZoom * 1.001);
}

// Every time it opens, the page fills the preview's width, so that the sheet's text is as large
// as the window allows without scrolling sideways.
void CountSheetWindow::open(const CountSheet& counts, DayDetails& details, const QString& dayFile) {
    counts_ = counts;
    preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    details_ = &details;
    dayFile_ = dayFile;
    showDetails();
    showPage();
    place_.putBack(this);
    exec();
    details_ = &noDetails_;
}

void CountSheetWindow::hideEvent(QHideEvent* event) {
    place_.remember(this);
    QDialog::hideEvent(event);
}

CountSheet CountSheetWindow::sheetNow() const {
    CountSheet sheet = counts_;
    takeDetails(sheet, *details_);
    sheet.printedAt = QDateTime::currentDateTime();
    return sheet;
}

// The print job and a saved PDF take the simulation file's name without its extension.
QString CountSheetWindow::documentName() const {
    const QString name = QFileInfo(counts_.fileName).completeBaseName();
    return name.isEmpty() ? tr("Hourly counts") : name;
}

// A day's PDF goes beside it under its name (2026-05-04.pdf beside 2026-05-04.Sim); a new day's
// into the folder of the last PDF.
QString CountSheetWindow::proposedPdf() const {
    if (dayFile_.isEmpty()) return QString();
    return QFileInfo(dayFile_).dir().filePath(documentName() + QStringLiteral(".pdf"));
}

void CountSheetWindow::showPage() {
    previewPrinter_->setPageLayout(printing_.pageLayout());
    preview_->updatePreview();
}

void CountSheetWindow::paintPreview(QPrinter* printer) { paintCountSheet(*printer, sheetNow()); }

void CountSheetWindow::onPageSetup() {
    if (printing_.executePageSetup(this)) showPage();
}

// True when the sheet fits the page; otherwise a box says what to change.
bool CountSheetWindow::tellWhenItDoesNotFit(QPaintDevice& page) {
    if (countSheetFits(page, sheetNow())) return true;
    Application::showFailureText(countSheetNoRoomText());
    return false;
}

// Checked on the run's page before the dialog, and on the chosen printer's after it, whose least
// margins may be larger.
void CountSheetWindow::onPrintSheet() {
    if (!tellWhenItDoesNotFit(*previewPrinter_)) return;
    if (!printing_.executePrint(documentName(), this)) return;
    if (!tellWhenItDoesNotFit(printing_.printer())) return;
    const CountSheet sheet = sheetNow();
    printing_.print([&sheet](QPaintDevice& printer) { return paintCountSheet(printer, sheet); });
    showPage();
}

// The PDF is made in memory and written by the same save as a simulation file, so a failure
// leaves an existing file whole, and a FIFO or a device is refused before it is opened.
void CountSheetWindow::onSavePdf() {
    const QPageLayout page = printing_.pageLayout();
    if (!onPdfPage(page, [this](QPaintDevice& pdf) { return tellWhenItDoesNotFit(pdf); })) return;
    pdfDialog_->suggestPath(proposedPdf());
    pdfDialog_->suggestName(documentName() + QStringLiteral(".pdf"));
    if (!pdfDialog_->exec()) return;
    // A PDF replaces a PDF; anything else only when the user says so.
    if (holdsOtherThanPdf(host_, pdfDialog_->fileName()) &&
        !askReplaceWithPdf(this, decodeFileName(pdfDialog_->fileName()))) {
        return;
    }
    const CountSheet sheet = sheetNow();
    const QByteArray pdf = paintedPdf(page, documentName(), [&sheet](QPdfWriter& writer) {
        return paintCountSheet(writer, sheet);
    });
    if (pdf.isEmpty()) {
        Application::showFailureText(tr("The sheet could not be made as a PDF."));
        return;
    }
    const std::int32_t code = saveWholeFile(
        host_, pdfDialog_->fileName(), std::string_view(pdf.constData(), std::size_t(pdf.size())));
    if (code != 0) Application::showFailureText(failureBoxMessage(code));
}
