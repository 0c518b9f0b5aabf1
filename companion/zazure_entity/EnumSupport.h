#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <stdexcept>

namespace zazure::db {

// Parses an enumerator's name; false (target unchanged) for an unknown text.
template <class E> bool tryEnumFromString(const QString& text, E& value);

template <class E> QString getEnumTypeName();

// Parses an enumerator's name; throws std::invalid_argument for an unknown text.
template <class E> E enumFromString(const QString& text) {
    E value{};
    if (!tryEnumFromString<E>(text, value))
        throw std::invalid_argument(("Unknown " + getEnumTypeName<E>() + " value: " + text)
                                        .toStdString());
    return value;
}

// The names of enumerators as the JSON forms use them.
template <class E> QString enumToText(E value) {
    return toString(value);
}
template <class E> bool enumFromText(const QString& text, E& value) {
    return tryEnumFromString<E>(text, value);
}

// An enumeration as data: its name, kind, values and text conversions.
struct EnumInfo {
    QString name;
    qint32 kind = -1; // -1: no kind in EnumType
    bool flags = false;
    QList<QPair<qint32, QString>> values; // value and enumerator name
    std::function<QString(qint32)> toText;
    std::function<bool(const QString&, qint32&)> fromText;
    std::function<QString(qint32)> description;
};

template <class E>
EnumInfo makeEnumInfo(const QString& name, qint32 kind, bool flags, const QList<E>& all) {
    EnumInfo info;
    info.name = name;
    info.kind = kind;
    info.flags = flags;
    for (E value : all)
        info.values.append({static_cast<qint32>(value), toString(value)});
    info.toText = [](qint32 value) { return toString(static_cast<E>(value)); };
    info.fromText = [](const QString& text, qint32& value) {
        E parsed{};
        if (!tryEnumFromString<E>(text, parsed))
            return false;
        value = static_cast<qint32>(parsed);
        return true;
    };
    info.description = [](qint32 value) { return getDescription(static_cast<E>(value)); };
    return info;
}

} // namespace zazure::db
