#include "platform/locale_numbers.h"

#include <QCoreApplication>

QString countText(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }

// Whole and tenth apart, so that no rounding of a binary fraction can touch the tenth.
QString tenthsText(std::int64_t tenths) {
    const QLocale locale;
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    QString number = locale.toString(static_cast<qlonglong>(magnitude / 10)) +
                     locale.decimalPoint() + locale.toString(static_cast<int>(magnitude % 10));
    if (tenths < 0) number.prepend(locale.negativeSign());
    return number;
}

QString percentText(std::int64_t tenths) {
    return QCoreApplication::translate("LocaleNumbers", "%1%", "a share in per cent: 12.5%")
        .arg(tenthsText(tenths));
}

QString countDateText(const QDate& date) {
    return date.toString(Qt::ISODate) + QStringLiteral(", ") +
           QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat);
}
