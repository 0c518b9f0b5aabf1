#include "zazure_common/CommonEnums.h"
#include "zazure_common/SignalWrapper.h"

#include "serialization/JsonTestSupport.h"
#include "zazure_entity/EntityTypes.h"

#include <QtTest>

#include <experimental/optional>

using namespace zazure::common;
using namespace zazure::test;
using tovk::serialization::InputArchive;

namespace {

// What the push channel hands over: enter the message's root member and
// read the wrapper there.
template <class W> QString readPushed(const QByteArray& message, const char* root, W& wrapper) {
    try {
        InputArchive archive(message.constData(), static_cast<std::size_t>(message.size()));
        archive.setNextName(root);
        archive.startNode();
        wrapper.serialize(archive);
        archive.finishNode();
        return {};
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// The parameters as compact JSON again, to compare values of any type as text.
template <class T> QByteArray paramsText(const T& params) {
    QByteArray text = writeMember(params);
    text.replace('\n', "");
    text.replace("\": ", "\":");
    return text;
}
template <class U> QByteArray paramsText(const std::experimental::optional<U>& params) {
    return params ? paramsText(*params) : QByteArrayLiteral("<empty>");
}

struct Parsed {
    QString error;
    QString signalName;
    QString typeInfo; // "<absent>" when the message has none
    QByteArray params;
};

template <class T> Parsed readCallback(const QByteArray& message) {
    SignalWrapper<T> wrapper;
    wrapper.typeInfo = QStringLiteral("stale"); // emptied before the read
    Parsed parsed;
    parsed.error = readPushed(message, "callback", wrapper);
    parsed.signalName = wrapper.signalName;
    parsed.typeInfo = wrapper.typeInfo ? *wrapper.typeInfo : QStringLiteral("<absent>");
    parsed.params = paramsText(wrapper.params);
    return parsed;
}

template <> Parsed readCallback<void>(const QByteArray& message) {
    SignalWrapper<void> wrapper;
    Parsed parsed;
    parsed.error = readPushed(message, "callback", wrapper);
    parsed.signalName = wrapper.signalName;
    parsed.typeInfo = QStringLiteral("<absent>");
    return parsed;
}

using Reader = Parsed (*)(const QByteArray&);

// Each type text with the value type a service reads it as. The empty text
// stands for a callback without value.
Reader readerFor(const QString& typeText) {
    using namespace zazure::db;
    static const QMap<QString, Reader> readers{
        {QString(), &readCallback<void>},
        {"QList<int>", &readCallback<QList<int>>},
        {"QList<QPair<int,int>>", &readCallback<QList<QPair<int, int>>>},
        {"QList<QPair<QPair<int,int>,QPair<int,int>>>",
         &readCallback<QList<QPair<QPair<int, int>, QPair<int, int>>>>},
        {"QMap<db::EntityType,QList<int>>", &readCallback<QMap<EntityType, QList<int>>>},
        {"QMap<db::RelationType,QList<QPair<int,int>>>",
         &readCallback<QMap<RelationType, QList<QPair<int, int>>>>},
        {"common::UploadRequestResult", &readCallback<UploadRequestResult>},
        {"tovk::optional<QUuid>", &readCallback<std::experimental::optional<QUuid>>},
        {"bool", &readCallback<bool>},
        {"QMap<int,QPair<common::FirmwareUpdateStatus,int>>",
         &readCallback<QMap<int, QPair<FirmwareUpdateStatus, int>>>},
        {"QPair<QString,QString>", &readCallback<QPair<QString, QString>>},
    };
    return readers.value(typeText);
}

const char* const Token = "{0e2f5a36-7c1b-4d3e-9a55-2b8c4f1d6e07}";

QByteArray callbackMessage(const QByteArray& typeText, const QByteArray& params) {
    QByteArray inner = QByteArrayLiteral("\"signalName\": \"") + Token + "\"";
    if (!params.isNull())
        inner += ", \"params\": " + params;
    if (!typeText.isEmpty())
        inner += ", \"typeInfo\": \"" + typeText + "\"";
    return "{\"callback\": {" + inner + "}}";
}

// An argument record as the services' signals carry them.
struct UploadSuccessArgs {
    int acuId = 0;
    int uploadTranId = 0;
    QStringList warnings;

    void serialize(InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        S::setupSerialization(archive, S::FieldList<InputArchive>{
                                           {"acuId", S::serializeItem<InputArchive>(acuId)},
                                           {"uploadTranId", S::serializeItem<InputArchive>(uploadTranId)},
                                           {"warnings", S::serializeItem<InputArchive>(warnings)},
                                       });
    }
};

} // namespace

class PushedMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void callbackValues_data();
    void callbackValues();
    void memberOrderAndRepeats_data();
    void memberOrderAndRepeats();
    void memberErrors_data();
    void memberErrors();
    void signalsWithoutParameters_data();
    void signalsWithoutParameters();
    void signalWithArgumentRecord();
    void wrapperIsAPlainValue();
};

void PushedMessagesTest::callbackValues_data() {
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QByteArray>("params"); // a null array: no "params" member
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no value") << QString() << QByteArray() << QByteArray();
    QTest::newRow("no value, params ignored") << QString() << QByteArray("[1]") << QByteArray();
    QTest::newRow("ids") << "QList<int>" << QByteArray("[3, 1, 2]") << QByteArray("[3,1,2]");
    QTest::newRow("relation keys") << "QList<QPair<int,int>>"
                                   << QByteArray(R"([{"first": 1, "second": 2}, {"second": 4, "first": 3}])")
                                   << QByteArray(R"([{"first":1,"second":2},{"first":3,"second":4}])");
    QTest::newRow("changed relation keys")
        << "QList<QPair<QPair<int,int>,QPair<int,int>>>"
        << QByteArray(R"([{"first": {"first": 1, "second": 2}, "second": {"first": 3, "second": 4}}])")
        << QByteArray(R"([{"first":{"first":1,"second":2},"second":{"first":3,"second":4}}])");
    QTest::newRow("ids per entity type") << "QMap<db::EntityType,QList<int>>"
                                         << QByteArray(R"({"User": [5], "AccessGroup": []})")
                                         << QByteArray(R"({"AccessGroup":[],"User":[5]})");
    QTest::newRow("keys per relation type")
        << "QMap<db::RelationType,QList<QPair<int,int>>>"
        << QByteArray(R"({"ACUInterlockConfigRelation": [{"first": 7, "second": 8}]})")
        << QByteArray(R"({"ACUInterlockConfigRelation":[{"first":7,"second":8}]})");
    QTest::newRow("upload outcome") << "common::UploadRequestResult" << QByteArray("\"Finished\"")
                                    << QByteArray("\"Finished\"");
    QTest::newRow("upload id") << "tovk::optional<QUuid>" << QByteArray("\"") + Token + "\""
                               << QByteArray("\"") + Token + "\"";
    QTest::newRow("no upload id") << "tovk::optional<QUuid>" << QByteArray() << QByteArray("<empty>");
    QTest::newRow("flag") << "bool" << QByteArray("true") << QByteArray("true");
    QTest::newRow("firmware status per controller")
        << "QMap<int,QPair<common::FirmwareUpdateStatus,int>>"
        << QByteArray(R"({"12": {"first": "InProgress", "second": 40}})")
        << QByteArray(R"({"12":{"first":"InProgress","second":40}})");
    QTest::newRow("logout texts") << "QPair<QString,QString>"
                                  << QByteArray(R"({"first": "reason", "second": "ÁRVÍZ"})")
                                  << QByteArray(R"({"first":"reason","second":"ÁRVÍZ"})");
}

void PushedMessagesTest::callbackValues() {
    QFETCH(QString, typeText);
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, expected);
    const Reader reader = readerFor(typeText);
    QVERIFY(reader);

    const Parsed parsed = reader(callbackMessage(typeText.toUtf8(), params));
    QCOMPARE(parsed.error, QString());
    QCOMPARE(parsed.signalName, QString::fromLatin1(Token));
    QCOMPARE(QUuid(parsed.signalName), QUuid(Token));
    QCOMPARE(parsed.typeInfo, typeText.isEmpty() ? QStringLiteral("<absent>") : typeText);
    QCOMPARE(parsed.params, expected);
}

void PushedMessagesTest::memberOrderAndRepeats_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<QString>("typeInfo");
    QTest::addColumn<QByteArray>("params");

    QTest::newRow("declared order")
        << QByteArray(R"({"callback": {"signalName": "a", "params": [1], "typeInfo": "QList<int>"}})")
        << "a" << "QList<int>" << QByteArray("[1]");
    QTest::newRow("reversed order")
        << QByteArray(R"({"callback": {"typeInfo": "QList<int>", "params": [1], "signalName": "a"}})")
        << "a" << "QList<int>" << QByteArray("[1]");
    QTest::newRow("unknown members skipped")
        << QByteArray(R"({"other": 1, "callback": {"x": {"y": [null]}, "signalName": "a",
                          "Params": "wrong case", "params": [1], "z": 2, "typeInfo": "QList<int>"}})")
        << "a" << "QList<int>" << QByteArray("[1]");
    QTest::newRow("repeated members: the last counts")
        << QByteArray(R"({"callback": {"signalName": "a", "params": [1], "signalName": "b",
                          "params": [2, 3], "typeInfo": "x", "typeInfo": "QList<int>"}})")
        << "b" << "QList<int>" << QByteArray("[2,3]");
    QTest::newRow("nothing present")
        << QByteArray(R"({"callback": {}})") << "" << "<absent>" << QByteArray("[]");
    QTest::newRow("name that is no token")
        << QByteArray(R"({"callback": {"signalName": "not-a-uuid"}})") << "not-a-uuid" << "<absent>"
        << QByteArray("[]");
}

void PushedMessagesTest::memberOrderAndRepeats() {
    QFETCH(QByteArray, message);
    QFETCH(QString, signalName);
    QFETCH(QString, typeInfo);
    QFETCH(QByteArray, params);

    const Parsed parsed = readCallback<QList<int>>(message);
    QCOMPARE(parsed.error, QString());
    QCOMPARE(parsed.signalName, signalName);
    QCOMPARE(parsed.typeInfo, typeInfo);
    QCOMPARE(parsed.params, params);
    if (signalName == QLatin1String("not-a-uuid"))
        QVERIFY(QUuid(parsed.signalName).isNull());
}

void PushedMessagesTest::memberErrors_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("error");

    const QString notString = QStringLiteral("rapidjson internal assertion failure: IsString()");
    QTest::newRow("name not a string") << QByteArray(R"({"callback": {"signalName": 5}})") << notString;
    QTest::newRow("type text not a string")
        << QByteArray(R"({"callback": {"signalName": "a", "typeInfo": null}})") << notString;
    QTest::newRow("ids not numbers")
        << QByteArray(R"({"callback": {"params": ["x"]}})")
        << QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
}

void PushedMessagesTest::memberErrors() {
    QFETCH(QByteArray, message);
    QFETCH(QString, error);
    QCOMPARE(readCallback<QList<int>>(message).error, error);
}

void PushedMessagesTest::signalsWithoutParameters_data() {
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("error");

    const QString notObject = QStringLiteral("rapidjson internal assertion failure: IsObject()");
    QTest::newRow("empty object") << QByteArray("{}") << QString();
    QTest::newRow("object with members") << QByteArray(R"({"a": 1, "b": {"c": []}})") << QString();
    QTest::newRow("absent") << QByteArray() << QString();
    QTest::newRow("array") << QByteArray("[]") << QString();
    QTest::newRow("number") << QByteArray("5") << notObject;
    QTest::newRow("text") << QByteArray("\"x\"") << notObject;
    QTest::newRow("null") << QByteArray("null") << notObject;
}

void PushedMessagesTest::signalsWithoutParameters() {
    QFETCH(QByteArray, params);
    QFETCH(QString, error);

    QByteArray message = R"({"signal": {"signalName": "locksChanged")";
    if (!params.isNull())
        message += ", \"params\": " + params;
    message += "}}";
    SignalWrapper<EmptyArgs> wrapper;
    QCOMPARE(readPushed(message, "signal", wrapper), error);
    if (error.isEmpty()) {
        QCOMPARE(wrapper.signalName, QStringLiteral("locksChanged"));
        QVERIFY(!wrapper.typeInfo);
    }
}

void PushedMessagesTest::signalWithArgumentRecord() {
    const QByteArray message = R"({"signal": {"signalName": "uploadSuccess", "params":
        {"warnings": ["late", "slow"], "unknown": 1, "acuId": 4, "uploadTranId": 9}}})";
    SignalWrapper<UploadSuccessArgs> wrapper;
    QCOMPARE(readPushed(message, "signal", wrapper), QString());
    QCOMPARE(wrapper.signalName, QStringLiteral("uploadSuccess"));
    QCOMPARE(wrapper.params.acuId, 4);
    QCOMPARE(wrapper.params.uploadTranId, 9);
    QCOMPARE(wrapper.params.warnings, (QStringList{"late", "slow"}));
    QVERIFY(!wrapper.typeInfo);
}

void PushedMessagesTest::wrapperIsAPlainValue() {
    SignalWrapper<QList<int>> wrapper;
    QCOMPARE(readPushed(QByteArray(R"({"callback": {"signalName": "a", "params": [1, 2],
                                       "typeInfo": "QList<int>"}})"),
                        "callback", wrapper),
             QString());
    SignalWrapper<QList<int>> copy = wrapper;
    wrapper.params.append(3);
    wrapper.typeInfo = std::experimental::nullopt;
    QCOMPARE(copy.signalName, QStringLiteral("a"));
    QCOMPARE(copy.params, (QList<int>{1, 2}));
    QVERIFY(copy.typeInfo);
    QCOMPARE(*copy.typeInfo, QStringLiteral("QList<int>"));
}

QTEST_GUILESS_MAIN(PushedMessagesTest)
#include "tst_pushed_messages.moc"
