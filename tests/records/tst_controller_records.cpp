#include "records/AutomatedReportTask.h"
#include "records/ControllerRecords.h"
#include "records/Registrations.h"

#include "serialization/JsonTestSupport.h"

#include <QtTest>

using namespace zazure::common;
using zazure::test::readMember;
using zazure::test::readRecord;
using zazure::test::writeMember;
using zazure::test::writeRecord;

namespace {

// Every key of a discovery response, with a placeholder for one value.
QByteArray discovery(const QByteArray& key = {}, const QByteArray& value = {}) {
    const QList<QPair<QByteArray, QByteArray>> members{
        {"serial", R"("SN-1001")"},
        {"macAddress", R"("00:11:22:33:44:55")"},
        {"groupCode", "7"},
        {"ipAddress", R"("192.168.5.20")"},
        {"netMask", R"("255.255.255.0")"},
        {"gateway", R"("192.168.5.1")"},
        {"udpPort", "4001"},
        {"tcpPort", "4002"},
        {"firmwareVersion", R"("3.2.1")"},
        {"hardwareVersion", R"("B")"},
        {"acuProtocol", R"("RS485")"},
        {"localIpAddress", R"("192.168.5.2")"},
        {"name", R"("Gate")"},
        {"psuType", "2"},
        {"extType", "3"},
        {"customHost", R"("")"},
        {"firmwareCustomization", "9"},
    };
    QByteArrayList parts;
    for (const auto& [name, json] : members) {
        if (name == key && value.isNull())
            continue; // left out
        parts << "\"" + name + "\": " + (name == key ? value : json);
    }
    return "{" + parts.join(", ") + "}";
}

} // namespace

class TestControllerRecords : public QObject {
    Q_OBJECT

private slots:
    void discoveryRead() {
        ACUDiscoveryResponse response;
        QCOMPARE(readRecord(discovery(), response), QString());
        QCOMPARE(response.serial, QStringLiteral("SN-1001"));
        QCOMPARE(response.macAddress, QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(response.groupCode, quint8(7));
        QCOMPARE(response.ipAddress, QHostAddress(QStringLiteral("192.168.5.20")));
        QCOMPARE(response.netMask, QHostAddress(QStringLiteral("255.255.255.0")));
        QCOMPARE(response.gateway, QHostAddress(QStringLiteral("192.168.5.1")));
        QCOMPARE(response.udpPort, quint16(4001));
        QCOMPARE(response.tcpPort, quint16(4002));
        QCOMPARE(response.firmwareVersion, QStringLiteral("3.2.1"));
        QCOMPARE(response.hardwareVersion, QStringLiteral("B"));
        QVERIFY(response.acuProtocol == zazure::db::ACUProtocol::RS485);
        QCOMPARE(response.localIpAddress, QHostAddress(QStringLiteral("192.168.5.2")));
        QCOMPARE(response.name, QStringLiteral("Gate"));
        QCOMPARE(response.psuType, quint8(2));
        QCOMPARE(response.extType, quint8(3));
        QCOMPARE(response.customHost, QString());
        QCOMPARE(response.firmwareCustomization, quint8(9));
    }

    void discoveryMembersInAnyOrder() {
        const QByteArray shuffled =
            R"({"firmwareCustomization": 1, "extra": [1, 2], "customHost": "acu.local", "extType": 0,
                "psuType": 0, "name": "N", "localIpAddress": "", "acuProtocol": "UDP",
                "hardwareVersion": "", "firmwareVersion": "", "tcpPort": 0, "udpPort": 0,
                "gateway": "", "netMask": "", "ipAddress": "", "groupCode": 0, "macAddress": "",
                "serial": "S"})";
        ACUDiscoveryResponse response;
        QCOMPARE(readRecord(shuffled, response), QString());
        QCOMPARE(response.serial, QStringLiteral("S"));
        QCOMPARE(response.customHost, QStringLiteral("acu.local"));
        QVERIFY(response.acuProtocol == zazure::db::ACUProtocol::UDP);
        QCOMPARE(response.firmwareCustomization, quint8(1));
    }

    void discoveryNumbersCut_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<uint>("expected");
        QTest::newRow("group code 300") << QByteArray("groupCode") << QByteArray("300") << 44u;
        QTest::newRow("udp port 70000") << QByteArray("udpPort") << QByteArray("70000") << 4464u;
        QTest::newRow("tcp port 65535") << QByteArray("tcpPort") << QByteArray("65535") << 65535u;
        QTest::newRow("psu type 256") << QByteArray("psuType") << QByteArray("256") << 0u;
        QTest::newRow("largest") << QByteArray("extType") << QByteArray("4294967295") << 255u;
    }
    void discoveryNumbersCut() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(uint, expected);
        ACUDiscoveryResponse response;
        QCOMPARE(readRecord(discovery(key, value), response), QString());
        const uint got = key == "groupCode" ? response.groupCode
                         : key == "udpPort" ? response.udpPort
                         : key == "tcpPort" ? response.tcpPort
                         : key == "psuType" ? response.psuType
                                            : response.extType;
        QCOMPARE(got, expected);
    }

    void discoveryFailures_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("error");
        const QString notUnsigned = QStringLiteral("data_.f.flags & kUintFlag");
        const QString notText = QStringLiteral("rapidjson internal assertion failure: IsString()");
        QTest::newRow("no custom host") << QByteArray("customHost") << QByteArray() << "(customHost) not found";
        QTest::newRow("no serial") << QByteArray("serial") << QByteArray() << "(serial) not found";
        QTest::newRow("no firmware customization") << QByteArray("firmwareCustomization") << QByteArray()
                                                   << "(firmwareCustomization) not found";
        QTest::newRow("negative port") << QByteArray("udpPort") << QByteArray("-1") << notUnsigned;
        QTest::newRow("fraction") << QByteArray("groupCode") << QByteArray("1.5") << notUnsigned;
        QTest::newRow("above 32 bits") << QByteArray("tcpPort") << QByteArray("4294967296") << notUnsigned;
        QTest::newRow("number as text") << QByteArray("psuType") << QByteArray(R"("2")") << notUnsigned;
        QTest::newRow("text as number") << QByteArray("name") << QByteArray("5") << notText;
        QTest::newRow("address as number") << QByteArray("ipAddress") << QByteArray("1") << notText;
        QTest::newRow("null host") << QByteArray("customHost") << QByteArray("null") << notText;
    }
    void discoveryFailures() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, error);
        ACUDiscoveryResponse response;
        const QString got = readRecord(discovery(key, value), response);
        QVERIFY2(got.contains(error), qPrintable(got));
    }

    void discoveryBadAddressIsNull() {
        ACUDiscoveryResponse response;
        QCOMPARE(readRecord(discovery("ipAddress", R"("not an address")"), response), QString());
        QVERIFY(response.ipAddress.isNull());
        QVERIFY(writeRecord(response).contains(R"("ipAddress":"","netMask":"255.255.255.0")"));
        QCOMPARE(readRecord(discovery("gateway", R"("")"), response), QString());
        QVERIFY(response.gateway.isNull());
    }

    void discoveryWrittenInOrder() {
        ACUDiscoveryResponse manual;
        manual.serial = QStringLiteral("SN-9");
        manual.ipAddress = QHostAddress(QStringLiteral("10.0.0.8"));
        manual.acuProtocol = zazure::db::ACUProtocol(1);
        manual.name = QStringLiteral("Back door");
        const QByteArray protocol = zazure::db::toString(zazure::db::ACUProtocol(1)).toUtf8();
        const QByteArray expected =
            "{\"serial\":\"SN-9\",\"macAddress\":\"\",\"groupCode\":0,\"ipAddress\":\"10.0.0.8\","
            "\"netMask\":\"\",\"gateway\":\"\",\"udpPort\":0,\"tcpPort\":0,\"firmwareVersion\":\"\","
            "\"hardwareVersion\":\"\",\"acuProtocol\":\"" + protocol + "\",\"localIpAddress\":\"\","
            "\"name\":\"Back door\",\"psuType\":0,\"extType\":0,\"customHost\":\"\","
            "\"firmwareCustomization\":0}";
        QCOMPARE(writeRecord(manual), expected);
    }

    void discoveryRoundTripInAList() {
        ACUDiscoveryResponse response;
        QCOMPARE(readRecord(discovery(), response), QString());
        response.customHost = QStringLiteral("gate.example");
        response.groupCode = 255;
        response.udpPort = 65535;
        const QList<ACUDiscoveryResponse> list{response, ACUDiscoveryResponse{}};
        const QByteArray json = writeMember(list);
        QVERIFY2(json.simplified().startsWith("[ { \"serial\""), json.constData());
        QList<ACUDiscoveryResponse> back;
        QCOMPARE(readMember(json, back), QString());
        QCOMPARE(back.size(), 2);
        QVERIFY(back.at(0) == response);
        QVERIFY(back.at(1) == ACUDiscoveryResponse{});
    }

    void uploadStatusEmpty() {
        ACUUploadStatus status;
        status.message_ = QStringLiteral("stale");
        status.isEnded_ = true;
        QCOMPARE(readRecord("{}", status), QString());
        QCOMPARE(status.message_, QStringLiteral("stale"));
        ACUUploadStatus fresh;
        QCOMPARE(readRecord("{}", fresh), QString());
        QVERIFY(fresh.message_.isNull());
        QVERIFY(!fresh.isEnded_);
        QVERIFY(!fresh.hasFailure_);
        QVERIFY(fresh.warnings_.isEmpty());
        QCOMPARE(writeRecord(fresh), QByteArray(R"({"message":"","isEnded":false,"hasFailure":false,"warnings":[]})"));
    }

    void uploadStatusRead() {
        ACUUploadStatus status;
        QCOMPARE(readRecord(R"({"warnings": ["Door 2 offline"], "hasFailure": true, "other": 1,
                               "message": "Upload failed", "isEnded": true})",
                            status),
                 QString());
        QCOMPARE(status.message_, QStringLiteral("Upload failed"));
        QVERIFY(status.isEnded_);
        QVERIFY(status.hasFailure_);
        QCOMPARE(status.warnings_, QStringList{QStringLiteral("Door 2 offline")});
        QVERIFY(readRecord(R"({"isEnded": "yes"})", status).contains(QStringLiteral("IsBool()")));
    }

    void automatedReportTask() {
        AutomatedReportTask task;
        QCOMPARE(readRecord(R"({"reportName": "Monthly hours", "extra": {}, "id": "42"})", task), QString());
        QCOMPARE(task.id_, QStringLiteral("42"));
        QCOMPARE(task.reportName_, QStringLiteral("Monthly hours"));
        AutomatedReportTask partial;
        QCOMPARE(readRecord(R"({"id": "1"})", partial), QString());
        QVERIFY(partial.reportName_.isEmpty());
        QVERIFY(readRecord(R"({"id": 1})", partial).contains(QStringLiteral("IsString()")));
    }

    void registeredByName_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("registered");
        QTest::newRow("upload status") << QByteArray("zazure::common::ACUUploadStatus") << true;
        QTest::newRow("report task") << QByteArray("zazure::common::AutomatedReportTask") << true;
        QTest::newRow("discovery") << QByteArray("zazure::common::ACUDiscoveryResponse") << false;
    }
    void registeredByName() {
        QFETCH(QByteArray, key);
        QFETCH(bool, registered);
        zazure::records::registerRecordSerializers();
        QCOMPARE(tovk::serialization::DTOSerializers::contains(key.toStdString()), registered);
    }
};

QTEST_GUILESS_MAIN(TestControllerRecords)
#include "tst_controller_records.moc"
