#include "serialization/QtForms.h"

#include <QtGlobal>

namespace tovk::serialization {

namespace {

const QLatin1String nullBytesMarker("<NULL>");
const QLatin1String dateFormat("yyyy-MM-dd");
const QLatin1String timeFormat("hh:mm:ss.zzz");
const QLatin1String dateTimeFormat("yyyy-MM-dd hh:mm:ss.zzz");

// "<date> <time>" as a UTC wall clock. The date and time are parsed apart:
// parsed whole, Qt would take them as local time and refuse a time that
// falls into the local spring-forward gap.
QDateTime utcFromText(const QString& text, const QString& timePattern) {
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    const QDate date = QDate::fromString(text.left(blank), dateFormat);
    const QTime time = QTime::fromString(text.mid(blank + 1), timePattern);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// Reads n decimal digits at p; false for anything else.
bool digits(const QChar* p, int n, int& value) {
    value = 0;
    for (int i = 0; i < n; ++i) {
        const ushort c = p[i].unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The exact wire forms, read without Qt's general parser, which costs more
// than the rest of a record together.
bool fastDate(const QString& text, QDate& date) {
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    int y = 0, m = 0, d = 0;
    const QChar* p = text.constData();
    if (!digits(p, 4, y) || !digits(p + 5, 2, m) || !digits(p + 8, 2, d))
        return false;
    date = QDate(y, m, d);
    return true;
}

bool fastDateTime(const QString& text, QDateTime& dateTime) {
    if (text.size() != 23 || text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') ||
        text.at(16) != QLatin1Char(':') || text.at(19) != QLatin1Char('.'))
        return false;
    QDate date;
    int h = 0, mi = 0, sec = 0, ms = 0;
    const QChar* p = text.constData();
    if (!fastDate(text, date) || !digits(p + 11, 2, h) || !digits(p + 14, 2, mi) ||
        !digits(p + 17, 2, sec) || !digits(p + 20, 3, ms))
        return false;
    const QTime time(h, mi, sec, ms);
    if (!date.isValid() || !time.isValid())
        return false;
    dateTime = QDateTime(date, time, Qt::UTC);
    return true;
}

QDateTime utcFromIsoText(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (parsed.timeSpec() != Qt::LocalTime)
        return parsed; // the text named its zone: Z or an offset
    // No zone in the text: its wall clock is UTC, as everywhere on the wire.
    // Qt keeps the date and time even where the local clock skips them.
    if (!parsed.date().isValid() || !parsed.time().isValid())
        return {};
    return QDateTime(parsed.date(), parsed.time(), Qt::UTC);
}

} // namespace

QString TextForm<QByteArray>::toText(const QByteArray& bytes) {
    if (bytes.isNull())
        return nullBytesMarker;
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray TextForm<QByteArray>::fromText(const QString& text) {
    if (text == nullBytesMarker)
        return {};
    return QByteArray::fromBase64(text.toLatin1());
}

QString TextForm<QDate>::toText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate TextForm<QDate>::fromText(const QString& text) {
    QDate date;
    if (text.size() == 10 && fastDate(text, date))
        return date;
    return QDate::fromString(text, Qt::ISODate);
}

QString TextForm<QTime>::toText(const QTime& time) {
    return time.toString(timeFormat);
}

QTime TextForm<QTime>::fromText(const QString& text) {
    return QTime::fromString(text, timeFormat);
}

QString TextForm<QDateTime>::toText(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return {};
    return dateTime.toUTC().toString(dateTimeFormat);
}

QDateTime TextForm<QDateTime>::fromText(const QString& text) {
    QDateTime result;
    if (fastDateTime(text, result))
        return result.toLocalTime();
    result = utcFromText(text, timeFormat);
    if (!result.isValid())
        result = utcFromText(text, QStringLiteral("hh:mm:ss"));
    if (!result.isValid())
        result = utcFromIsoText(text);
    if (!result.isValid()) {
        // The empty text is how an invalid value is written: nothing is lost.
        if (!text.isEmpty())
            qWarning("Unreadable date-time \"%s\" read as an invalid date-time",
                     qUtf8Printable(text.left(64)));
        return {};
    }
    return result.toLocalTime();
}

QString TextForm<QUuid>::toText(const QUuid& uuid) {
    return uuid.toString();
}

QUuid TextForm<QUuid>::fromText(const QString& text) {
    return QUuid::fromString(text);
}

QString TextForm<QHostAddress>::toText(const QHostAddress& address) {
    return address.toString();
}

QHostAddress TextForm<QHostAddress>::fromText(const QString& text) {
    return QHostAddress(text);
}

QString dateKeyText(const QDate& date) {
    return date.toString(dateFormat);
}

QDate dateFromKeyText(const QString& text) {
    return QDate::fromString(text, dateFormat);
}

} // namespace tovk::serialization
