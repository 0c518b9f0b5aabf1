#pragma once

// JSON forms of the Qt value types that cross the wire. Each travels as one
// bare JSON string; a JSON value of any other type is refused by the archive
// ("rapidjson internal assertion failure: IsString()") and the target keeps
// its value. Text that does not parse gives the type's null value.
//
// TextForm<T> holds the text of each type, so that codecs which write or read
// the string themselves (map member names, variants) use the same texts.
// docs/protocol-values.md lists the exact forms.

#include "serialization/JsonForm.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QTime>
#include <QUuid>

namespace tovk::serialization {

// toText(const T&) -> QString and fromText(const QString&) -> T.
template <class T> struct TextForm;

// A null array is the marker "<NULL>"; any other array is standard base64,
// so an empty array is the empty text and stays distinct from a null one.
// Reading never fails: characters outside the base64 alphabet are skipped.
template <> struct TextForm<QByteArray> {
    static QString toText(const QByteArray& bytes);
    static QByteArray fromText(const QString& text);
};

// "yyyy-MM-dd"; a null date is the empty text. Read with Qt's ISO 8601 date
// parser.
template <> struct TextForm<QDate> {
    static QString toText(const QDate& date);
    static QDate fromText(const QString& text);
};

// "hh:mm:ss.zzz", milliseconds required; an invalid time is the empty text.
template <> struct TextForm<QTime> {
    static QString toText(const QTime& time);
    static QTime fromText(const QString& text);
};

// "yyyy-MM-dd hh:mm:ss.zzz" in UTC. The text carries no zone, so a local
// wall clock would be ambiguous in the repeated autumn hour and would shift
// between machines in different zones; UTC names every instant once.
// Reading tries "yyyy-MM-dd hh:mm:ss.zzz", then "yyyy-MM-dd hh:mm:ss", then
// ISO 8601 (T or blank, an optional Z or offset, or a date alone); text
// without a zone is UTC. The result is the same instant in local time. An
// invalid value is the empty text; other unreadable text gives an invalid
// value and a warning in the log.
template <> struct TextForm<QDateTime> {
    static QString toText(const QDateTime& dateTime);
    static QDateTime fromText(const QString& text);
};

// Lower-case hex groups 8-4-4-4-12 in braces; read with or without braces.
// Anything else is the null UUID.
template <> struct TextForm<QUuid> {
    static QString toText(const QUuid& uuid);
    static QUuid fromText(const QString& text);
};

// Dotted IPv4 or Qt's IPv6 text (with "%scope" when set); a null address is
// the empty text, and text that is no address gives a null address.
template <> struct TextForm<QHostAddress> {
    static QString toText(const QHostAddress& address);
    static QHostAddress fromText(const QString& text);
};

// The name of a map member keyed by a date: exactly "yyyy-MM-dd" both ways,
// stricter on input than a date value.
QString dateKeyText(const QDate& date);
QDate dateFromKeyText(const QString& text);

// A value written and read as its text.
template <class T> struct TextJsonForm {
    static void read(InputArchive& archive, T& value) {
        value = TextForm<T>::fromText(readText(archive));
    }
    static void write(OutputArchive& archive, const T& value) {
        writeText(archive, TextForm<T>::toText(value));
    }
};

// A null text is written as "" like an empty one; "" reads as an empty text.
template <> struct JsonForm<QString> {
    static void read(InputArchive& archive, QString& value) { value = readText(archive); }
    static void write(OutputArchive& archive, const QString& value) { writeText(archive, value); }
};

template <> struct JsonForm<QByteArray> : TextJsonForm<QByteArray> {};
template <> struct JsonForm<QDate> : TextJsonForm<QDate> {};
template <> struct JsonForm<QTime> : TextJsonForm<QTime> {};
template <> struct JsonForm<QDateTime> : TextJsonForm<QDateTime> {};
template <> struct JsonForm<QUuid> : TextJsonForm<QUuid> {};
template <> struct JsonForm<QHostAddress> : TextJsonForm<QHostAddress> {};

} // namespace tovk::serialization
