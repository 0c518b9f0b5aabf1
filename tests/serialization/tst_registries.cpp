#include "serialization/JsonTestSupport.h"
#include "tovk_serialization/SerializerRegistry.h"

#include <QtTest>

#include <sstream>

namespace registry_test {

enum class Light : qint32 { Off = 0, Dim = 1, Bright = 3 };

QString enumToText(Light value) {
    switch (value) {
    case Light::Off:
        return QStringLiteral("Off");
    case Light::Dim:
        return QStringLiteral("Dim");
    case Light::Bright:
        return QStringLiteral("Bright");
    }
    return QString();
}

bool enumFromText(const QString& text, Light& value) {
    for (Light candidate : {Light::Off, Light::Dim, Light::Bright}) {
        if (enumToText(candidate) == text) {
            value = candidate;
            return true;
        }
    }
    return false;
}

struct Sample {
    int number_ = 0;
    bool flag_ = false;

    template <class Archive> void serialize(Archive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<Archive>{
                                           {"number", S::serializeItem<Archive>(number_)},
                                           {"flag", S::serializeItem<Archive>(flag_)},
                                       });
    }
};

} // namespace registry_test

Q_DECLARE_METATYPE(registry_test::Light)
Q_DECLARE_METATYPE(registry_test::Sample)

TOVK_SERIALIZATION_REGISTER_ENUM(__registry_test_Light, registry_test::Light)
TOVK_SERIALIZATION_REGISTER_RECORD(__registry_test_Sample, registry_test::Sample)

// Defined in the static fixture library.
void registerRegistryFixtureSerializers();

using namespace registry_test;
using tovk::serialization::DTOSerializers;
using tovk::serialization::EnumSerializers;
using tovk::serialization::InputArchive;
using tovk::serialization::OptionalName;
using tovk::serialization::OutputArchive;

namespace {

const std::string kLight = "registry_test::Light";
const std::string kSample = "registry_test::Sample";

// The root object that `write` fills, without indentation.
template <class Write> QByteArray written(Write write) {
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
template <class Read> QString readFrom(const QByteArray& json, Read read) {
    try {
        InputArchive archive(json.constData(), static_cast<std::size_t>(json.size()));
        read(archive);
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

OptionalName nameOf(const QString& name) {
    if (name.isNull())
        return {};
    return name.toStdString();
}

const QString kNotString = QStringLiteral("rapidjson internal assertion failure: IsString()");
const QString kValueMissing = QStringLiteral("JSON Parsing failed - provided NVP (value) not found");

} // namespace

class RegistriesTest : public QObject {
    Q_OBJECT

private slots:
    void typesAreRegisteredBeforeMain();
    void laterRegistrationReplacesEarlier();
    void unknownNamesAreReported();
    void enumReads_data();
    void enumReads();
    void enumWrites();
    void enumVariantWrites_data();
    void enumVariantWrites();
    void enumVariantReads_data();
    void enumVariantReads();
    void recordReads_data();
    void recordReads();
    void recordWrites();
};

void RegistriesTest::typesAreRegisteredBeforeMain() {
    QVERIFY(EnumSerializers::contains(kLight));
    QVERIFY(DTOSerializers::contains(kSample));
    // Each type in its own registry only, in all four maps.
    QVERIFY(!DTOSerializers::contains(kLight));
    QVERIFY(!EnumSerializers::contains(kSample));
    QCOMPARE(DTOSerializers::deserializers().count(kSample), std::size_t(1));
    QCOMPARE(DTOSerializers::qserializers().count(kSample), std::size_t(1));
    QCOMPARE(DTOSerializers::qdeserializers().count(kSample), std::size_t(1));

    // Registered by an object in a static library that only this call refers to.
    const std::string counter = "registry_fixture::Counter";
    QVERIFY(DTOSerializers::contains(counter));
    QVariant variant;
    QCOMPARE(readFrom(R"({"value": {"count": 3}})",
                      [&](InputArchive& a) { DTOSerializers::deserializeVariant(a, counter, variant, std::string("value")); }),
             QString());
    QCOMPARE(QByteArray(variant.typeName()), QByteArray("registry_fixture::Counter"));
    QCOMPARE(written([&](OutputArchive& a) {
                 QVERIFY(DTOSerializers::serializeVariant(a, counter, variant, std::string("value")));
             }),
             QByteArray(R"({"value":{"count":3}})"));
    registerRegistryFixtureSerializers();
}

void RegistriesTest::laterRegistrationReplacesEarlier() {
    const auto writing = [](const char* text) {
        tovk::serialization::TypeSerializers functions;
        functions.serializer = [text](OutputArchive& archive, const void*, OptionalName name) {
            if (name)
                archive.setNextName(name->c_str());
            archive(std::string(text));
        };
        return functions;
    };
    const std::string key = "registry_test::Replaced";
    const std::size_t before = EnumSerializers::serializers().size();
    EnumSerializers::registerType(key, writing("first"));
    EnumSerializers::registerType(key, writing("second"));
    QCOMPARE(EnumSerializers::serializers().size(), before + 1);
    QCOMPARE(EnumSerializers::qdeserializers().size(), before + 1);
    QCOMPARE(written([&](OutputArchive& a) { EnumSerializers::serialize(a, key, nullptr, std::string("v")); }),
             QByteArray(R"({"v":"second"})"));

    // Other keys keep their functions.
    const Light light = Light::Dim;
    QCOMPARE(written([&](OutputArchive& a) { EnumSerializers::serialize(a, kLight, &light, std::string("v")); }),
             QByteArray(R"({"v":"Dim"})"));
}

void RegistriesTest::unknownNamesAreReported() {
    int value = 4;
    QVariant variant(5);
    bool found = true;
    QCOMPARE(written([&](OutputArchive& a) {
                 found = DTOSerializers::serialize(a, "registry_test::Unknown", &value) ||
                         EnumSerializers::serializeVariant(a, "registry_test::Unknown", variant);
                 a(cereal::make_nvp("after", 1));
             }),
             QByteArray(R"({"after":1})"));
    QVERIFY(!found);
    QCOMPARE(readFrom(R"({"value": 1})",
                      [&](InputArchive& a) {
                          found = DTOSerializers::deserialize(a, "registry_test::Unknown", &value) ||
                                  EnumSerializers::deserializeVariant(a, kSample, variant);
                      }),
             QString());
    QVERIFY(!found);
    QCOMPARE(value, 4);
    QCOMPARE(variant, QVariant(5));
}

void RegistriesTest::enumReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("name"); // null: read at the position
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");

    const QString value = QStringLiteral("value");
    QTest::newRow("named, behind other members") << QByteArray(R"({"other": 1, "value": "Bright"})")
                                                 << value << 3 << QString();
    QTest::newRow("at the position") << QByteArray(R"({"x": "Off"})") << QString() << 0 << QString();
    QTest::newRow("unknown text keeps the value") << QByteArray(R"({"value": "bright"})") << value << 1
                                                  << QString();
    QTest::newRow("number") << QByteArray(R"({"value": 3})") << value << 1 << kNotString;
    QTest::newRow("name absent") << QByteArray(R"({"other": "Bright"})") << value << 1 << kValueMissing;
}

void RegistriesTest::enumReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(QString, error);
    Light light = Light::Dim;
    QCOMPARE(readFrom(json, [&](InputArchive& a) { EnumSerializers::deserialize(a, kLight, &light, nameOf(name)); }),
             error);
    QCOMPARE(static_cast<int>(light), result);
}

void RegistriesTest::enumWrites() {
    const Light light = Light::Bright;
    QCOMPARE(written([&](OutputArchive& a) { EnumSerializers::serialize(a, kLight, &light, std::string("value")); }),
             QByteArray(R"({"value":"Bright"})"));
    // Without a name the archive names the value by its position.
    QCOMPARE(written([&](OutputArchive& a) {
                 EnumSerializers::serialize(a, kLight, &light);
                 EnumSerializers::serialize(a, kLight, &light);
             }),
             QByteArray(R"({"value0":"Bright","value1":"Bright"})"));
}

void RegistriesTest::enumVariantWrites_data() {
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("holding the type") << QVariant::fromValue(Light::Bright) << QByteArray(R"({"value":"Bright"})");
    QTest::newRow("converted by Qt") << QVariant(3) << QByteArray(R"({"value":"Bright"})");
    QTest::newRow("empty") << QVariant() << QByteArray(R"({"value":"Off"})");
    QTest::newRow("not convertible") << QVariant(QStringLiteral("nonsense")) << QByteArray(R"({"value":"Off"})");
}

void RegistriesTest::enumVariantWrites() {
    QFETCH(QVariant, variant);
    QFETCH(QByteArray, json);
    QCOMPARE(written([&](OutputArchive& a) {
                 QVERIFY(EnumSerializers::serializeVariant(a, kLight, variant, std::string("value")));
             }),
             json);
}

void RegistriesTest::enumVariantReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("error");
    const QVariant before(QStringLiteral("before"));
    QTest::newRow("text") << QByteArray(R"({"value": "Dim"})") << QVariant::fromValue(Light::Dim) << QString();
    QTest::newRow("unknown text stores 0") << QByteArray(R"({"value": "dim"})")
                                           << QVariant::fromValue(Light::Off) << QString();
    QTest::newRow("number keeps the variant") << QByteArray(R"({"value": 1})") << before << kNotString;
    QTest::newRow("name absent keeps the variant") << QByteArray(R"({"v": "Dim"})") << before << kValueMissing;
}

void RegistriesTest::enumVariantReads() {
    QFETCH(QByteArray, json);
    QFETCH(QVariant, result);
    QFETCH(QString, error);
    QVariant variant(QStringLiteral("before"));
    QCOMPARE(readFrom(json,
                      [&](InputArchive& a) {
                          QVERIFY(EnumSerializers::deserializeVariant(a, kLight, variant, std::string("value")));
                      }),
             error);
    QCOMPARE(QByteArray(variant.typeName()), QByteArray(result.typeName()));
    QCOMPARE(variant, result);
}

void RegistriesTest::recordReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("error");
    QTest::newRow("named, behind other members")
        << QByteArray(R"({"before": {"number": 1}, "value": {"flag": false, "number": 3}})") << 3 << false
        << QString();
    QTest::newRow("absent members keep their values") << QByteArray(R"({"value": {"number": 4}})") << 4
                                                      << true << QString();
    QTest::newRow("failure inside keeps the record")
        << QByteArray(R"({"value": {"number": 4, "flag": "no"}})") << 9 << true
        << "rapidjson internal assertion failure: IsBool()";
    QTest::newRow("not an object") << QByteArray(R"({"value": 1})") << 9 << true
                                   << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("name absent") << QByteArray(R"({"v": {}})") << 9 << true << kValueMissing;
}

void RegistriesTest::recordReads() {
    QFETCH(QByteArray, json);
    QFETCH(int, number);
    QFETCH(bool, flag);
    QFETCH(QString, error);

    Sample sample{9, true};
    QCOMPARE(readFrom(json,
                      [&](InputArchive& a) {
                          QVERIFY(DTOSerializers::deserialize(a, kSample, &sample, std::string("value")));
                      }),
             error);
    QCOMPARE(sample.number_, number);
    QCOMPARE(sample.flag_, flag);

    // Into a variant: a fresh record on success, the old variant on failure.
    QVariant variant(7);
    QCOMPARE(readFrom(json,
                      [&](InputArchive& a) {
                          DTOSerializers::deserializeVariant(a, kSample, variant, std::string("value"));
                      }),
             error);
    if (error.isEmpty()) {
        QCOMPARE(QByteArray(variant.typeName()), QByteArray("registry_test::Sample"));
        const Sample read = variant.value<Sample>();
        QCOMPARE(read.number_, number);
        QCOMPARE(read.flag_, json.contains("\"flag\": true"));
    } else {
        QCOMPARE(variant, QVariant(7));
    }
}

void RegistriesTest::recordWrites() {
    const Sample sample{3, true};
    QCOMPARE(written([&](OutputArchive& a) { DTOSerializers::serialize(a, kSample, &sample, std::string("value")); }),
             QByteArray(R"({"value":{"number":3,"flag":true}})"));
    QCOMPARE(written([&](OutputArchive& a) {
                 DTOSerializers::serializeVariant(a, kSample, QVariant::fromValue(sample), std::string("value"));
                 DTOSerializers::serializeVariant(a, kSample, QVariant(), std::string("empty"));
             }),
             QByteArray(R"({"value":{"number":3,"flag":true},"empty":{"number":0,"flag":false}})"));
}

QTEST_GUILESS_MAIN(RegistriesTest)
#include "tst_registries.moc"
