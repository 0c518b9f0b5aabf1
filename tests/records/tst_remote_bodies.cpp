#include "remote/DirectSerialization.h"

#include "records/AdvancedControlArgs.h"
#include "records/CallbackPointerForm.h"
#include "zazure_common/EmptyArgs.h"
#include "zazure_common/SignalWrapper.h"

#include <QtTest>

using namespace zazure::common;
using tovk::serialization::deserialize;
using tovk::serialization::serialize;
using tovk::serialization::serializeDirectly;

namespace {

// A callback class of its own: the server could not address it, so it must
// never be written.
class DerivedCallback : public Callback<QList<int>> {
public:
    DerivedCallback() : Callback<QList<int>>(nullptr, QUuid::createUuid(), nullptr) {}
};

struct Outcome {
    QString error;
    QString signalName;
    QString typeInfo;
    QList<int> params;
};

Outcome parse(const QString& text, const QString& root) {
    Outcome outcome;
    try {
        const auto wrapper = deserialize<SignalWrapper<QList<int>>>(text, root);
        outcome.signalName = wrapper.signalName;
        outcome.typeInfo = wrapper.typeInfo ? *wrapper.typeInfo : QStringLiteral("<absent>");
        outcome.params = wrapper.params;
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
    }
    return outcome;
}

} // namespace

class TestRemoteBodies : public QObject {
    Q_OBJECT

private slots:
    void emptyArgumentsAreAnEmptyObject() {
        EmptyArgs args;
        QCOMPARE(serializeDirectly(args), QStringLiteral("{\n}"));
    }

    void recordMembersAreTheTopLevelObject() {
        AdvancedControlAPIService_CancelPatrolTraversals::Args args;
        args.patrolTraversalIds = {4, 5};
        args.comment = QStringLiteral("gate \"B\"");
        QCOMPARE(serializeDirectly(args),
                 QStringLiteral("{\n"
                                "    \"patrolTraversalIds\": [\n"
                                "        4,\n"
                                "        5\n"
                                "    ],\n"
                                "    \"comment\": \"gate \\\"B\\\"\",\n"
                                "    \"context\": \"\"\n"
                                "}"));
    }

    void keyedValue_data() {
        QTest::addColumn<QUuid>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("callback removal")
            << QUuid(QStringLiteral("{0D2C7A1E-5B1F-4C8E-9A37-2F6D1C0B9E44}")) << "callback"
            << "{\n    \"callback\": \"{0d2c7a1e-5b1f-4c8e-9a37-2f6d1c0b9e44}\"\n}";
        QTest::newRow("null id") << QUuid() << "callback"
                                 << "{\n    \"callback\": \"{00000000-0000-0000-0000-000000000000}\"\n}";
        QTest::newRow("no key") << QUuid() << ""
                                << "{\n    \"value0\": \"{00000000-0000-0000-0000-000000000000}\"\n}";
    }
    void keyedValue() {
        QFETCH(QUuid, id);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(serialize(id, key), expected);
    }

    void callbackOfAnotherClassIsRefused() {
        AdvancedControlAPIService_ListenTraversalUpdates::Args args;
        args.callback = std::make_shared<DerivedCallback>();
        try {
            serializeDirectly(args);
            QFAIL("a derived callback was written");
        } catch (const cereal::Exception& e) {
            const QString text = QString::fromUtf8(e.what());
            QVERIFY2(text.startsWith(QStringLiteral("Trying to save an unregistered polymorphic type (")), qPrintable(text));
            QVERIFY(text.endsWith(QStringLiteral("you may need to use CEREAL_REGISTER_DYNAMIC_INIT.")));
        }
    }

    void pushedMessages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("error"); // empty: parsed; otherwise a part of the error text
        QTest::addColumn<QString>("signalName");
        QTest::addColumn<QString>("typeInfo");
        QTest::addColumn<QList<int>>("params");

        const QString value = R"({"service": "EntitySignalService", "kind": "callback",
            "callback": {"typeInfo": "QList<int>", "params": [3, 4], "signalName": "{t}", "later": 1}})";
        QTest::newRow("callback with further members") << value << "callback" << "" << "{t}" << "QList<int>" << QList<int>{3, 4};
        QTest::newRow("no type text") << R"({"callback": {"signalName": "x"}})" << "callback" << ""
                                      << "x" << "<absent>" << QList<int>{};
        QTest::newRow("empty root key takes the first member")
            << R"({"signal": {"signalName": "s", "params": [1]}})" << "" << "" << "s" << "<absent>" << QList<int>{1};
        QTest::newRow("wrapper given as an array") << R"({"callback": [1, 2]})" << "callback" << ""
                                                   << "" << "<absent>" << QList<int>{};
        QTest::newRow("other kind's root") << R"({"signal": {"signalName": "s"}})" << "callback"
                                           << "callback" << "" << "" << QList<int>{};
        QTest::newRow("root member not an object") << R"({"callback": 5})" << "callback" << "rapidjson"
                                                   << "" << "" << QList<int>{};
        QTest::newRow("name not a string") << R"({"callback": {"signalName": null}})" << "callback"
                                           << "rapidjson" << "" << "" << QList<int>{};
        QTest::newRow("empty text") << "" << "callback" << "document is empty" << "" << "" << QList<int>{};
        QTest::newRow("empty object, no key") << "{}" << "" << "No more objects" << "" << "" << QList<int>{};
    }
    void pushedMessages() {
        QFETCH(QString, text);
        QFETCH(QString, root);
        QFETCH(QString, error);
        const Outcome outcome = parse(text, root);
        if (!error.isEmpty()) {
            QVERIFY2(outcome.error.contains(error, Qt::CaseInsensitive), qPrintable(outcome.error));
            return;
        }
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QTEST(outcome.signalName, "signalName");
        QTEST(outcome.typeInfo, "typeInfo");
        QTEST(outcome.params, "params");
    }

    void removalReadsOnlyTheName() {
        const auto removal = deserialize<SignalWrapper<EmptyArgs>>(
            QStringLiteral(R"({"kind": "removeCallback", "callback": {"signalName": "{t}", "params": {"a": 1}}})"),
            QStringLiteral("callback"));
        QCOMPARE(removal.signalName, QStringLiteral("{t}"));
        QVERIFY_EXCEPTION_THROWN(deserialize<SignalWrapper<EmptyArgs>>(
                                     QStringLiteral(R"({"callback": {"signalName": "x", "params": 3}})"),
                                     QStringLiteral("callback")),
                                 std::exception);
    }
};

QTEST_APPLESS_MAIN(TestRemoteBodies)
#include "tst_remote_bodies.moc"
