// The enumerations of zazure::common registered for writing and reading by
// type name: every one in all four maps of EnumSerializers, each text both
// ways through the pointer and variant functions and inside a tagged QVariant.

#include "records/Registrations.h"
#include "serialization/Forms.h"
#include "tovk_serialization/SerializerRegistry.h"
#include "zazure_common/CommonEnums.h"

#include <QtTest>

#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace zc = zazure::common;
using tovk::serialization::DTOSerializers;
using tovk::serialization::EnumSerializers;
using tovk::serialization::InputArchive;
using tovk::serialization::OutputArchive;

namespace {

#define REGISTERED_ENUMS(X)                                                                      \
    X(DatabaseType) X(PatrolCheckpointState) X(SMTPEncryptionType) X(SMTPSSLTolerance)           \
    X(FirmwareUpdateStatus) X(FirmwareTarget) X(ImportExportErrorCodes) X(EntityChange)          \
    X(RelationChange) X(AdminAccessLevel) X(CardDisplayFormat) X(CardState) X(EventSeverity)     \
    X(UploadRequestResult)

const QString kNotString = QStringLiteral("rapidjson internal assertion failure: IsString()");
const std::string kValue = "value";

// The root object that `write` fills, on one line.
QByteArray written(const std::function<void(OutputArchive&)>& write) {
    std::ostringstream stream;
    {
        OutputArchive archive(stream, cereal::JSONOutputArchive::Options::NoIndent());
        write(archive);
    }
    QByteArray text = QByteArray::fromStdString(stream.str());
    text.replace('\n', "");
    text.replace("\": ", "\":");
    return text;
}

// Runs `read` over the document; the error text, or empty on success.
QString readFrom(const QByteArray& json, const std::function<void(InputArchive&)>& read) {
    try {
        InputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
        read(archive);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// One registered enumeration, its functions run through the real type.
struct Registered {
    int metaType = 0;
    std::function<QVariant(qint32)> variant;
    std::function<QByteArray(qint32)> writePointer;
    std::function<QString(const QByteArray&, qint32&)> readPointer;
};

template <class E> Registered describe(const std::string& key) {
    Registered r;
    r.metaType = qMetaTypeId<E>();
    r.variant = [](qint32 value) { return QVariant::fromValue(static_cast<E>(value)); };
    r.writePointer = [key](qint32 value) {
        const E typed = static_cast<E>(value);
        return written([&](OutputArchive& a) {
            if (!EnumSerializers::serialize(a, key, &typed, kValue))
                throw std::runtime_error("not registered");
        });
    };
    r.readPointer = [key](const QByteArray& json, qint32& value) {
        E typed = static_cast<E>(value);
        const QString error = readFrom(json, [&](InputArchive& a) {
            if (!EnumSerializers::deserialize(a, key, &typed, kValue))
                throw std::runtime_error("not registered");
        });
        value = static_cast<qint32>(typed);
        return error;
    };
    return r;
}

const std::map<std::string, Registered>& registered() {
#define DESCRIBE(Name) {"zazure::common::" #Name, describe<zc::Name>("zazure::common::" #Name)},
    static const std::map<std::string, Registered> all = {REGISTERED_ENUMS(DESCRIBE)};
#undef DESCRIBE
    return all;
}

QByteArray valueMember(const QString& text) {
    return "{\"value\":\"" + text.toUtf8() + "\"}";
}

QByteArray writeVariantMember(const std::string& key, const QVariant& variant) {
    return written([&](OutputArchive& a) {
        if (!EnumSerializers::serializeVariant(a, key, variant, kValue))
            throw std::runtime_error("not registered");
    });
}

QString readVariantMember(const std::string& key, const QByteArray& json, QVariant& variant) {
    return readFrom(json, [&](InputArchive& a) {
        if (!EnumSerializers::deserializeVariant(a, key, variant, kValue))
            throw std::runtime_error("not registered");
    });
}

void addRows(const char* type, std::initializer_list<std::pair<qint32, const char*>> rows) {
    for (const auto& [value, text] : rows)
        QTest::addRow("%s %d", type, value) << QByteArray("zazure::common::") + type << value
                                            << QString::fromUtf8(text);
}

} // namespace

class RegistryTest : public QObject {
    Q_OBJECT

private slots:
    void everyTypeIsRegisteredBeforeMain();
    void textsBothWays_data();
    void textsBothWays();
    void valuesWithoutTextWriteTheirText_data();
    void valuesWithoutTextWriteTheirText();
    void reads_data();
    void reads();
    void unconvertibleVariantsWriteTheTextOfZero_data();
    void unconvertibleVariantsWriteTheTextOfZero();
};

void RegistryTest::everyTypeIsRegisteredBeforeMain() {
    // The registrations sit in a static library; this call is what keeps them.
    zazure::records::registerRecordSerializers();

    QCOMPARE(registered().size(), std::size_t(14));
    for (const auto& [key, type] : registered()) {
        QVERIFY2(EnumSerializers::contains(key), key.c_str());
        QCOMPARE(EnumSerializers::serializers().count(key), std::size_t(1));
        QCOMPARE(EnumSerializers::deserializers().count(key), std::size_t(1));
        QCOMPARE(EnumSerializers::qserializers().count(key), std::size_t(1));
        QCOMPARE(EnumSerializers::qdeserializers().count(key), std::size_t(1));
        QVERIFY2(!DTOSerializers::contains(key), key.c_str());
        // The key is the Qt type name, so a variant's typeName() finds it.
        QCOMPARE(QByteArray(QMetaType::typeName(type.metaType)), QByteArray::fromStdString(key));
        QCOMPARE(QMetaType::sizeOf(type.metaType), 4);
        QCOMPARE(int(QMetaType::typeFlags(type.metaType)), 0x114);
    }
}

void RegistryTest::textsBothWays_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");

    addRows("DatabaseType", {{0, "SQLite3"}, {1, "PostgreSQL"}, {2, "Server"}, {3, "Empty"}});
    addRows("PatrolCheckpointState", {{0, "NotYet"}, {1, "Checked"}, {2, "Late"}, {3, "Missed"}});
    addRows("SMTPEncryptionType", {{0, "Unencrypted"}, {1, "SSL"}, {2, "TLS"}});
    addRows("SMTPSSLTolerance", {{0, "Strict"}, {1, "AllowSelfSigned"}, {2, "IgnoreAllErrors"}});
    addRows("FirmwareUpdateStatus", {{0, "InProgress"}, {1, "Finished"}, {2, "Failed"}});
    addRows("FirmwareTarget", {{0, "MainCPU"}, {1, "CoCPU"}});
    addRows("ImportExportErrorCodes",
            {{0, "NoError"},
             {100, "Unknown"},
             {101, "InvalidData"},
             {102, "CreatorColumnMissing"},
             {103, "CreatorFoundNonexistantEntity"},
             {104, "MoreThenOneCreatorColumns"},
             {105, "NoEndOfDocument"},
             {106, "DuplicatedItem"},
             {107, "DuplicatedColumn"},
             {108, "MandatoryColumnMissing"},
             {110, "DuplicatedEmailAddress"},
             {111, "DuplicatedExternalId"},
             {112, "InvalidDate"},
             {113, "InvalidTime"},
             {114, "InvalidUser"},
             {115, "InvalidActivity"},
             {116, "InvalidCertificateType"},
             {117, "UnknownColumn"},
             {118, "CreatorFoundExistingEntityWithAnotherCompany"},
             {119, "CardBelongsToOtherCompany"},
             {121, "VehicleWithLicensePlateDoesNotExists"},
             {122, "VehicleLicensePlateAlreadyInUse"}});
    // A flag set names every enumerator whose bits are all set, in declared order.
    addRows("EntityChange",
            {{1, "Persisted"},
             {2, "Updated"},
             {4, "Removing"},
             {8, "Removed"},
             {3, "Persisted|Updated|PersistedOrUpdated"},
             {11, "Persisted|Updated|Removed|PersistedOrUpdated|AnyCompleted"},
             {15, "Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any"},
             {16, "HistoricChanged"},
             {31, "Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any|"
                  "HistoricChanged"}});
    addRows("RelationChange", {{1, "Linked"},
                               {2, "Unlinked"},
                               {3, "Linked|Unlinked|Any"},
                               {4, "HistoricChanged"},
                               {7, "Linked|Unlinked|Any|HistoricChanged"}});
    addRows("AdminAccessLevel", {{0, "None"},
                                 {1, "None|CalendarPage"},
                                 {2, "None|WorktimeProfilesPage"},
                                 {4, "None|BasicReportsPage"},
                                 {5, "None|CalendarPage|BasicReportsPage"},
                                 {7, "None|CalendarPage|WorktimeProfilesPage|BasicReportsPage"}});
    addRows("CardDisplayFormat", {{0, "F6h10d"},
                                  {1, "F2h10d4h10d"},
                                  {2, "F8h10d"},
                                  {3, "F4h10d4h10d"},
                                  {4, "F12h15d"},
                                  {5, "F16h20d"},
                                  {6, "F6h8d"}});
    addRows("CardState", {{0, "All"},
                          {1, "Active"},
                          {2, "Inactive"},
                          {3, "Lost"},
                          {4, "Known"},
                          {5, "Unknown"}});
    addRows("EventSeverity", {{0, "General"},
                              {1, "Alert"},
                              {2, "Critical"},
                              {3, "Warning"},
                              {4, "Grant"},
                              {5, "System"},
                              {6, "Unknown"}});
    addRows("UploadRequestResult", {{0, "Started"}, {1, "Queued"}, {2, "Finished"}, {3, "Failed"}});
}

void RegistryTest::textsBothWays() {
    QFETCH(QByteArray, key);
    QFETCH(qint32, value);
    QFETCH(QString, text);
    const std::string name = key.toStdString();
    const Registered& type = registered().at(name);

    // Through a pointer.
    QCOMPARE(type.writePointer(value), valueMember(text));
    qint32 read = -5;
    QCOMPARE(type.readPointer(valueMember(text), read), QString());
    QCOMPARE(read, value);

    // Through a variant of the type: the variant that held a text now holds the type.
    QCOMPARE(writeVariantMember(name, type.variant(value)), valueMember(text));
    QVariant variant(QStringLiteral("before"));
    QCOMPARE(readVariantMember(name, valueMember(text), variant), QString());
    QCOMPARE(QByteArray(variant.typeName()), key);
    QCOMPARE(variant, type.variant(value));

    // Inside a tagged QVariant.
    const QByteArray tagged = "{\"v\":{\"type\":\"" + key + "\",\"value\":\"" + text.toUtf8() + "\"}}";
    QCOMPARE(written([&](OutputArchive& a) { tovk::serialization::writeValue(a, "v", type.variant(value)); }),
             tagged);
    QVariant fromTagged;
    QCOMPARE(readFrom(tagged, [&](InputArchive& a) { tovk::serialization::readValue(a, "v", fromTagged); }),
             QString());
    QCOMPARE(QByteArray(fromTagged.typeName()), key);
    QCOMPARE(fromTagged, type.variant(value));
}

void RegistryTest::valuesWithoutTextWriteTheirText_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("text");

    addRows("CardState", {{6, ""}, {-1, ""}});
    addRows("ImportExportErrorCodes", {{1, ""}, {50, ""}, {99, ""}, {109, ""}, {120, ""}, {123, ""}});
    addRows("DatabaseType", {{4, ""}});
    addRows("FirmwareTarget", {{2, ""}});
    addRows("CardDisplayFormat", {{7, ""}});
    // Flag sets: 0 has no name, bits no enumerator names are dropped.
    addRows("EntityChange", {{0, ""}, {33, "Persisted"}});
    addRows("RelationChange", {{0, ""}, {8, ""}});
    addRows("AdminAccessLevel", {{8, "None"}, {9, "None|CalendarPage"}});
}

void RegistryTest::valuesWithoutTextWriteTheirText() {
    QFETCH(QByteArray, key);
    QFETCH(qint32, value);
    QFETCH(QString, text);
    const std::string name = key.toStdString();
    const Registered& type = registered().at(name);
    QCOMPARE(type.writePointer(value), valueMember(text));
    QCOMPARE(writeVariantMember(name, type.variant(value)), valueMember(text));
}

void RegistryTest::reads_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<qint32>("before");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint32>("pointerResult");
    QTest::addColumn<qint32>("variantResult"); // -99: the variant keeps what it held
    QTest::addColumn<QString>("error");

    const auto row = [](const char* tag, const char* type, qint32 before, const char* json,
                        qint32 pointerResult, qint32 variantResult, const QString& error = {}) {
        QTest::newRow(tag) << QByteArray("zazure::common::") + type << before
                           << QByteArray(R"({"value": )") + json + "}" << pointerResult << variantResult
                           << error;
    };
    row("exact text", "CardState", 2, R"("Lost")", 3, 3);
    row("other letter case: pointer keeps, variant gets 0", "CardState", 2, R"("lost")", 2, 0);
    row("empty text", "CardState", 2, R"("")", 2, 0);
    row("Unknown of CardState", "CardState", 0, R"("Unknown")", 5, 5);
    row("Unknown of EventSeverity", "EventSeverity", 0, R"("Unknown")", 6, 6);
    row("Unknown of ImportExportErrorCodes", "ImportExportErrorCodes", 0, R"("Unknown")", 100, 100);
    row("Finished of FirmwareUpdateStatus", "FirmwareUpdateStatus", 0, R"("Finished")", 1, 1);
    row("Finished of UploadRequestResult", "UploadRequestResult", 0, R"("Finished")", 2, 2);
    row("Failed of FirmwareUpdateStatus", "FirmwareUpdateStatus", 0, R"("Failed")", 2, 2);
    row("Failed of UploadRequestResult", "UploadRequestResult", 0, R"("Failed")", 3, 3);
    row("a composite flag alone", "EntityChange", 0, R"("AnyCompleted")", 11, 11);
    row("two flags", "EntityChange", 0, R"("Removing|Removed")", 12, 12);
    row("composite and flag", "EntityChange", 0, R"("Any|HistoricChanged")", 31, 31);
    row("unknown part skipped", "EntityChange", 0, R"("Persisted|Nope")", 1, 1);
    row("empty parts skipped", "EntityChange", 0, R"("|Updated||Removed|")", 10, 10);
    row("flags are cleared first", "RelationChange", 4, R"("Linked")", 1, 1);
    row("no known name gives 0", "RelationChange", 3, R"("linked")", 0, 0);
    row("None", "AdminAccessLevel", 7, R"("None")", 0, 0);
    row("empty flag text", "AdminAccessLevel", 7, R"("")", 0, 0);
    row("flags without None", "AdminAccessLevel", 0, R"("CalendarPage|BasicReportsPage")", 5, 5);
    row("a number", "CardState", 2, "3", 2, -99, kNotString);
    row("a list for a flag set", "EntityChange", 2, R"(["Persisted"])", 2, -99, kNotString);
    row("null", "DatabaseType", 1, "null", 1, -99, kNotString);
}

void RegistryTest::reads() {
    QFETCH(QByteArray, key);
    QFETCH(qint32, before);
    QFETCH(QByteArray, json);
    QFETCH(qint32, pointerResult);
    QFETCH(qint32, variantResult);
    QFETCH(QString, error);
    const std::string name = key.toStdString();
    const Registered& type = registered().at(name);

    qint32 value = before;
    QCOMPARE(type.readPointer(json, value), error);
    QCOMPARE(value, pointerResult);

    const QVariant held = type.variant(before);
    QVariant variant = held;
    QCOMPARE(readVariantMember(name, json, variant), error);
    QCOMPARE(variant, variantResult == -99 ? held : type.variant(variantResult));
}

void RegistryTest::unconvertibleVariantsWriteTheTextOfZero_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* type, const char* text) {
        QTest::newRow(type) << QByteArray("zazure::common::") + type << QString::fromUtf8(text);
    };
    row("DatabaseType", "SQLite3");
    row("PatrolCheckpointState", "NotYet");
    row("SMTPEncryptionType", "Unencrypted");
    row("SMTPSSLTolerance", "Strict");
    row("FirmwareUpdateStatus", "InProgress");
    row("FirmwareTarget", "MainCPU");
    row("ImportExportErrorCodes", "NoError");
    row("EntityChange", "");
    row("RelationChange", "");
    row("AdminAccessLevel", "None");
    row("CardDisplayFormat", "F6h10d");
    row("CardState", "All");
    row("EventSeverity", "General");
    row("UploadRequestResult", "Started");
}

void RegistryTest::unconvertibleVariantsWriteTheTextOfZero() {
    QFETCH(QByteArray, key);
    QFETCH(QString, text);
    const std::string name = key.toStdString();
    QCOMPARE(writeVariantMember(name, QVariant()), valueMember(text));
    QCOMPARE(writeVariantMember(name, QVariant(QStringLiteral("nonsense"))), valueMember(text));
    QCOMPARE(writeVariantMember(name, QVariant(QDate(2024, 2, 5))), valueMember(text));
}

QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
