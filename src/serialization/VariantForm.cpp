#include "serialization/VariantForm.h"

#include "serialization/TypedEnumCall.h"
#include "tovk_serialization/SerializerRegistry.h"

#include <QMetaType>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace tovk::serialization {

namespace {

const char* const kType = "type";
const char* const kValue = "value";
const char* const kNull = "null";

std::runtime_error notSupported(const char* operation, const std::string& typeName) {
    return std::runtime_error(std::string("Tried to ") + operation +
                              " QVariant with not supported type: " + typeName);
}

// The entity enumeration a type name stands for. Names are taken as names of
// zazure::db, with or without their namespaces ("zazure::db::UserGender",
// "db::UserGender", "UserGender").
bool entityEnumKind(const std::string& typeName, zazure::db::EnumType& kind) {
    static const QLatin1String entityNamespace("zazure::db::");
    QString name = QString::fromStdString(typeName);
    if (!name.startsWith(QLatin1String("zazure::")))
        name.prepend(name.startsWith(QLatin1String("db::")) ? QLatin1String("zazure::")
                                                            : entityNamespace);
    return zazure::db::stringToEnumType(name.mid(entityNamespace.size()), kind);
}

template <class T> void writeAs(OutputArchive& archive, const T& value) {
    archive.setNextName(kValue);
    JsonForm<T>::write(archive, value);
}

template <class T> T readAs(InputArchive& archive) {
    T value{};
    archive.setNextName(kValue);
    JsonForm<T>::read(archive, value);
    return value;
}

// A type of the program: a registered record, a registered enumeration or an
// entity enumeration, in that order.
void writeUserValue(OutputArchive& archive, const QVariant& variant, const std::string& typeName) {
    if (DTOSerializers::serializeVariant(archive, typeName, variant, std::string(kValue)) ||
        EnumSerializers::serializeVariant(archive, typeName, variant, std::string(kValue)))
        return;
    zazure::db::EnumType kind{};
    if (!entityEnumKind(typeName, kind))
        throw notSupported("serialize", typeName);
    const QString text =
        zazure::db::typedEnumCall<zazure::common::SerializeEnum, QString, const QVariant&>(kind,
                                                                                          variant);
    archive.setNextName(kValue);
    writeText(archive, text);
}

QVariant readUserValue(InputArchive& archive, const std::string& typeName) {
    QVariant result;
    if (DTOSerializers::deserializeVariant(archive, typeName, result, std::string(kValue)) ||
        EnumSerializers::deserializeVariant(archive, typeName, result, std::string(kValue)))
        return result;
    zazure::db::EnumType kind{};
    if (!entityEnumKind(typeName, kind))
        throw notSupported("deserialize", typeName);
    archive.setNextName(kValue);
    const QString text = readText(archive);
    zazure::db::typedEnumCall<zazure::common::DeserializeEnum, void, QVariant&, const QString&>(
        kind, result, text);
    return result;
}

void writeTaggedValue(OutputArchive& archive, const QVariant& variant) {
    const int type = variant.userType();
    switch (type) {
    case QMetaType::Bool:
        return writeAs(archive, variant.toBool());
    case QMetaType::Int:
        return writeAs(archive, variant.toInt());
    case QMetaType::UInt:
        return writeAs(archive, variant.toUInt());
    // cereal writes long long as text; the fixed-width types as JSON integers.
    case QMetaType::LongLong:
        return writeAs(archive, static_cast<std::int64_t>(variant.toLongLong()));
    case QMetaType::ULongLong:
        return writeAs(archive, static_cast<std::uint64_t>(variant.toULongLong()));
    // NaN and infinities as NaN, Infinity and -Infinity, as cereal writes and reads them.
    case QMetaType::Double:
        return writeAs(archive, variant.toDouble());
    case QMetaType::QVariantMap:
        return writeAs(archive, variant.toMap());
    case QMetaType::QVariantList:
        return writeAs(archive, variant.toList());
    case QMetaType::QString:
        return writeAs(archive, variant.toString());
    case QMetaType::QStringList:
        return writeAs(archive, variant.toStringList());
    case QMetaType::QByteArray:
        return writeAs(archive, variant.toByteArray());
    case QMetaType::QDate:
        return writeAs(archive, variant.toDate());
    case QMetaType::QTime:
        return writeAs(archive, variant.toTime());
    case QMetaType::QDateTime:
        return writeAs(archive, variant.toDateTime());
    case QMetaType::QUuid:
        return writeAs(archive, variant.toUuid());
    default:
        if (type >= QMetaType::User)
            return writeUserValue(archive, variant, variant.typeName());
        throw notSupported("serialize", variant.typeName());
    }
}

QVariant readTaggedValue(InputArchive& archive, const std::string& typeName) {
    const int type = QMetaType::type(typeName.c_str());
    switch (type) {
    case QMetaType::Bool:
        return readAs<bool>(archive);
    case QMetaType::Int:
        return readAs<int>(archive);
    case QMetaType::UInt:
        return readAs<uint>(archive);
    case QMetaType::LongLong:
        return static_cast<qlonglong>(readAs<std::int64_t>(archive));
    case QMetaType::ULongLong:
        return static_cast<qulonglong>(readAs<std::uint64_t>(archive));
    case QMetaType::Double:
        return readAs<double>(archive);
    case QMetaType::QVariantMap:
        return readAs<QVariantMap>(archive);
    case QMetaType::QVariantList:
        return readAs<QVariantList>(archive);
    case QMetaType::QString:
        return readAs<QString>(archive);
    case QMetaType::QStringList:
        return readAs<QStringList>(archive);
    case QMetaType::QByteArray:
        return readAs<QByteArray>(archive);
    case QMetaType::QDate:
        return readAs<QDate>(archive);
    case QMetaType::QTime:
        return readAs<QTime>(archive);
    case QMetaType::QDateTime:
        return readAs<QDateTime>(archive);
    case QMetaType::QUuid:
        return readAs<QUuid>(archive);
    // Qt learns the name of a type of the program only when the type is first
    // used in this process, so a name that Qt does not know yet may still be
    // one of the registries' or an entity enumeration.
    case QMetaType::UnknownType:
        return readUserValue(archive, typeName);
    default:
        if (type >= QMetaType::User)
            return readUserValue(archive, typeName);
        throw notSupported("deserialize", typeName);
    }
}

// A null variant of the named type; invalid for a name Qt does not know.
QVariant nullVariant(const std::string& typeName) {
    const int type = QMetaType::type(typeName.c_str());
    if (type == QMetaType::UnknownType)
        return {};
    return QVariant(static_cast<QVariant::Type>(type));
}

} // namespace

void JsonForm<QVariant>::write(OutputArchive& archive, const QVariant& value) {
    archive.startNode();
    const char* typeName = value.typeName();
    archive.setNextName(kType);
    archive(std::string(typeName ? typeName : ""));
    if (value.isNull()) {
        archive.setNextName(kNull);
        archive(true);
    } else {
        writeTaggedValue(archive, value);
    }
    archive.finishNode();
}

void JsonForm<QVariant>::read(InputArchive& archive, QVariant& value) {
    archive.startNode();
    std::string typeName;
    archive.setNextName(kType);
    archive.loadValue(typeName);
    // "value" or "null" follows "type" directly, as written; anything else
    // gives nothing to read.
    const char* next = archive.getNodeName();
    QVariant result;
    bool read = false;
    if (next && std::strcmp(next, kValue) == 0) {
        result = readTaggedValue(archive, typeName);
        read = true;
    } else if (next && std::strcmp(next, kNull) == 0) {
        result = nullVariant(typeName);
        read = true;
    }
    archive.finishNode();
    if (read)
        value = std::move(result);
}

} // namespace tovk::serialization
