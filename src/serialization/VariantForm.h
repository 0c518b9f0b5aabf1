#pragma once

// A QVariant travels as a tagged object that names its type beside the value,
// so that the reader rebuilds a variant of the same type:
//
//     {"type": "int", "value": 42}
//     {"type": "QString", "null": true}          a null variant, of any type
//     {"type": "", "null": true}                 an invalid variant
//
// "type" is the Qt type name. Supported: bool, int, uint, qlonglong,
// qulonglong, double, QString, QStringList, QByteArray, QDate, QTime,
// QDateTime, QUuid (values in their own JSON forms), QVariantList (an array of
// tagged objects), QVariantMap (an object of tagged objects), the types of the
// serializer registries (records and enumerations of the program, under their
// qualified names) and the entity enumerations (their enumerator's name).
// A QVariantMap or QVariantList outside a variant uses the container forms,
// with a tagged object per element.
//
// Reading wants "value" or "null" directly after "type", as written; with
// neither there, the target is left as it was. Every failure throws and
// leaves the target as it was:
// - a type outside the list: "Tried to serialize QVariant with not supported
//   type: <name>" / "Tried to deserialize QVariant with not supported type:
//   <name>", also for a type name nothing here knows (a wrong value is worse
//   than none);
// - a value of the wrong JSON kind: the archive's exception;
// - an entity enumeration text that names no enumerator: the entity library's
//   exception.

#include "serialization/ContainerForms.h"
#include "serialization/JsonForm.h"
#include "serialization/QtForms.h"

#include <QVariant>

namespace tovk::serialization {

template <> struct JsonForm<QVariant> {
    static void read(InputArchive& archive, QVariant& value);
    static void write(OutputArchive& archive, const QVariant& value);
};

} // namespace tovk::serialization
