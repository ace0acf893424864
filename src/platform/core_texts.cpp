#include "platform/core_texts.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/day_details.h"
#include "core/day_series.h"
#include "core/grid_check.h"
#include "core/number_texts.h"
#include "core/paste_placement.h"
#include "core/text_files.h"
#include "platform/locale_numbers.h"

QString translatedText(const char* context, std::string_view marked) {
    // The marked texts are literals, whose views end at their terminating zero.
    return QCoreApplication::translate(context, marked.data());
}

QString seriesLabel(const Series& series) { return translatedText("DaySeries", series.label); }

QString seriesInSentence(const Series& series) {
    return translatedText("DaySeries", series.inSentence);
}

QString hoursLabel() { return translatedText("DaySeries", kHoursLabel); }

QString failureMessage(std::int32_t code) {
    QString text = translatedText("IoFailure", IoFailure::textFor(code));
    return text.contains(QLatin1String("%1")) ? text.arg(code) : text;
}

QString failureBoxMessage(std::int32_t code) { return withFullStop(failureMessage(code)); }

QString withFullStop(QString message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') message += QLatin1Char('.');
    return message;
}

// Each of the report's texts follows a line feed and a carriage return, which the box shows as one
// line break: the report begins with a break, as it always has.
QString errorReportMessage(const std::string& report) {
    QString text;
    const QStringList parts = QString::fromStdString(report).split(QStringLiteral("\n\r"));
    for (qsizetype at = 0; at < parts.size(); ++at) {
        if (at > 0) text += QLatin1Char('\n');
        if (!parts[at].isEmpty()) {
            text += QCoreApplication::translate("ErrorReport", parts[at].toUtf8().constData());
        }
    }
    return text;
}

QString refusedCellMessage(std::int32_t kept) {
    return translatedText("GridCheck", kRefusedCellText)
        .arg(QString::fromStdString(integerToText(kept)));
}

QString notPastedMessage(std::size_t count) {
    const QString text = translatedText("PastePlacement", notPastedMarkedText(count));
    return count == 1 ? text : text.arg(countText(static_cast<std::int64_t>(count)));
}

QString detailsFaultMessage(const DetailsFault& fault) {
    if (fault.empty()) return QString();
    QString text = translatedText("DayDetails", fault.marked);
    const QString first =
        fault.failure != 0 ? failureMessage(fault.failure) : QString::fromStdString(fault.first);
    if (text.contains(QLatin1String("%2")))
        return text.arg(first, QString::fromStdString(fault.second));
    return text.contains(QLatin1String("%1")) ? text.arg(first) : text;
}
