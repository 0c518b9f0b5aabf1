#include "zazure_common/MessageEnvelope.h"

#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

using namespace zazure::common;

namespace {

const QString SerializationType = QStringLiteral("SerializationException");
const QString SerializationInfo =
    QStringLiteral("Error occurred during deserialization of the response.");
const QString UnreadablePrefix =
    QStringLiteral("Cannot deserialize response to envelope with type: ");

struct Sample {
    int number_ = 0;
    QString name_ = QStringLiteral("unset");

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(archive, S::FieldList<A>{
                                           {"number", S::serializeItem<A>(number_)},
                                           {"name", S::serializeItem<A>(name_)},
                                       });
    }
};

// What a remote call makes of a reply: the envelope, or the exception it
// raises. kind is "envelope", "APIException" or "RemoteException"; for an
// exception, code (API errors only), message, type and info are its own.
struct Outcome {
    QString kind;
    int code = 0;
    QString message;
    QString type;
    QString info;
    QString what;
};

template <class T>
Outcome callWith(const QString& reply, MessageEnvelope<T>& envelope, bool quietResponse = false) {
    Outcome outcome;
    try {
        envelope = readReplyEnvelope<T>(reply, quietResponse);
        throwOnFailure(envelope);
        outcome.kind = QStringLiteral("envelope");
        outcome.code = envelope.code;
        outcome.message = envelope.message;
    } catch (const APIException& e) {
        outcome = {
            QStringLiteral("APIException"), e.getCode(), e.getMessage(), e.getType(), e.getInfo(),
            QString::fromUtf8(e.what())};
    } catch (const RemoteException& e) {
        outcome = {QStringLiteral("RemoteException"), 0, e.getMessage(), e.getType(), e.getInfo(),
                   QString::fromUtf8(e.what())};
    }
    return outcome;
}

// The reader's own error text, before a remote call turns it into a
// RemoteException.
template <class T> QString readerError(const QString& reply) {
    try {
        tovk::serialization::deserializeFromEnvelope<T>(reply);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void expectUnreadableLog(const QString& typeName) {
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QLatin1Char('^') +
                                                           QRegularExpression::escape(
                                                               QLatin1Char('"') + UnreadablePrefix +
                                                               typeName + QLatin1Char('"'))));
}

} // namespace

class EnvelopeTest : public QObject {
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
    void readerErrors_data();
    void readerErrors();
    void voidEnvelope_data();
    void voidEnvelope();
    void optionalAndRecordData();
    void unreadableReplyLog();
    void exceptionTexts();
    void exceptionsSurviveCloneAndRaise();
    void extractFromExceptionPtr();
};

void EnvelopeTest::replies_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("data");

    const QString env = QStringLiteral("envelope");
    const QString api = QStringLiteral("APIException");
    const QString remote = QStringLiteral("RemoteException");
    const QString unreadable = UnreadablePrefix + QStringLiteral("i");
    const QString none;

    QTest::newRow("success with data")
        << R"({"code": 0, "data": 7})" << env << 0 << none << none << 7;
    QTest::newRow("data before code")
        << R"({"data": 7, "code": 0})" << env << 0 << none << none << 7;
    QTest::newRow("success without data") << R"({"code": 0})" << env << 0 << none << none << 0;
    QTest::newRow("success keeps a message")
        << R"({"code": 0, "message": "note", "data": 7})" << env << 0 << "note" << none << 7;
    QTest::newRow("later code wins")
        << R"({"code": 1, "code": 0, "data": 2})" << env << 0 << none << none << 2;
    QTest::newRow("unknown members skipped whole")
        << R"({"Code": 9, "extra": {"code": 4, "list": [1, {"data": "x"}]}, "data": 5, "tail": [], "code": 0})"
        << env << 0 << none << none << 5;

    QTest::newRow("failure with message")
        << R"({"code": 17, "message": "Locked"})" << api << 17 << "Locked" << none << 0;
    QTest::newRow("negative code without message")
        << R"({"code": -1})" << api << -1 << none << none << 0;
    QTest::newRow("message and info")
        << R"({"code": 3, "message": "Failed|||Can't open temp dir!"})" << api << 3 << "Failed"
        << "Can't open temp dir!" << 0;
    QTest::newRow("third part dropped")
        << R"({"code": 3, "message": "a|||b|||c"})" << api << 3 << "a"
        << "b" << 0;
    QTest::newRow("leading separator")
        << R"({"code": 3, "message": "|||detail"})" << api << 3 << none << "detail" << 0;
    QTest::newRow("trailing separator")
        << R"({"code": 3, "message": "text|||"})" << api << 3 << "text" << none << 0;
    QTest::newRow("separator is case-sensitive text")
        << R"({"code": 3, "message": "a||b"})" << api << 3 << "a||b" << none << 0;
    // The data of a failed call is not read, so its form does not matter.
    QTest::newRow("failure with data of another form")
        << R"({"code": 5, "data": true, "message": "Busy"})" << api << 5 << "Busy" << none << 0;
    QTest::newRow("failure with null data")
        << R"({"data": null, "code": 5})" << api << 5 << none << none << 0;

    QTest::newRow("null data on success")
        << R"({"code": 0, "data": null})" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("data of another form on success")
        << R"({"code": 0, "data": "7"})" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("array root") << R"([{"code": 0, "data": 1}])" << remote << 0 << unreadable
                                << SerializationInfo << 0;
    QTest::newRow("empty array") << "[]" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("scalar root") << "0" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("empty object") << "{}" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("empty body") << "" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("not JSON") << "<html>Bad gateway</html>" << remote << 0 << unreadable
                              << SerializationInfo << 0;
    QTest::newRow("missing code") << R"({"message": "m", "data": 3})" << remote << 0 << unreadable
                                  << SerializationInfo << 0;
    QTest::newRow("code only nested") << R"({"extra": {"code": 0}, "data": 3})" << remote << 0
                                      << unreadable << SerializationInfo << 0;
    QTest::newRow("code as string")
        << R"({"code": "0", "data": 3})" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("failure code as string") << R"({"code": "5", "message": "m"})" << remote << 0
                                            << unreadable << SerializationInfo << 0;
    QTest::newRow("code as fraction")
        << R"({"code": 0.5})" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("code beyond 32 bits")
        << R"({"code": 2147483648})" << remote << 0 << unreadable << SerializationInfo << 0;
    QTest::newRow("code null") << R"({"code": null})" << remote << 0 << unreadable
                               << SerializationInfo << 0;
    QTest::newRow("message null") << R"({"code": 0, "message": null})" << remote << 0 << unreadable
                                  << SerializationInfo << 0;
    QTest::newRow("failure message not text")
        << R"({"code": 4, "message": 12})" << remote << 0 << unreadable << SerializationInfo << 0;
}

void EnvelopeTest::replies() {
    QFETCH(QString, reply);
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, info);
    QFETCH(int, data);

    if (kind == QLatin1String("RemoteException"))
        expectUnreadableLog(QStringLiteral("i"));
    MessageEnvelope<int> envelope;
    const Outcome outcome = callWith(reply, envelope);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.info, info);
    if (kind == QLatin1String("envelope"))
        QCOMPARE(envelope.data, data);
    else if (kind == QLatin1String("APIException"))
        QCOMPARE(outcome.type, QStringLiteral("APIException"));
    else
        QCOMPARE(outcome.type, SerializationType);
}

void EnvelopeTest::readerErrors_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("error");

    const QString noCode = QStringLiteral("JSON Parsing failed - provided NVP (code) not found");
    const QString notInt =
        QStringLiteral("rapidjson internal assertion failure: data_.f.flags & kIntFlag");
    const QString notText = QStringLiteral("rapidjson internal assertion failure: IsString()");

    QTest::newRow("empty body") << ""
                                << "JSON parse error at offset 0: The document is empty.";
    QTest::newRow("scalar root") << "true"
                                 << "rapidjson internal assertion failure: IsObject()";
    QTest::newRow("array root") << R"([{"code": 0}])" << noCode;
    QTest::newRow("empty object") << "{}" << noCode;
    QTest::newRow("code in other case") << R"({"Code": 0})" << noCode;
    QTest::newRow("code as string") << R"({"code": "0"})" << notInt;
    QTest::newRow("code as fraction") << R"({"code": 1.0})" << notInt;
    QTest::newRow("message null") << R"({"code": 0, "message": null})" << notText;
    QTest::newRow("data null") << R"({"code": 0, "data": null})" << notInt;
    QTest::newRow("well formed") << R"({"code": 0, "data": 1})" << QString();
}

void EnvelopeTest::readerErrors() {
    QFETCH(QString, reply);
    QFETCH(QString, error);
    QCOMPARE(readerError<int>(reply), error);
}

void EnvelopeTest::voidEnvelope_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("info");

    QTest::newRow("success") << R"({"code": 0})"
                             << "envelope" << 0 << QString() << QString();
    QTest::newRow("data is never read")
        << R"({"data": {"any": [null]}, "code": 0, "message": "ok"})"
        << "envelope" << 0 << "ok" << QString();
    QTest::newRow("failure") << R"({"code": 8, "message": "Denied|||no rights"})"
                             << "APIException" << 8 << "Denied"
                             << "no rights";
    QTest::newRow("missing code") << "{}"
                                  << "RemoteException" << 0 << UnreadablePrefix + "v"
                                  << SerializationInfo;
}

void EnvelopeTest::voidEnvelope() {
    QFETCH(QString, reply);
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, info);

    if (kind == QLatin1String("RemoteException"))
        expectUnreadableLog(QStringLiteral("v"));
    MessageEnvelope<void> envelope;
    const Outcome outcome = callWith(reply, envelope);
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.message, message);
    QCOMPARE(outcome.info, info);
}

void EnvelopeTest::optionalAndRecordData() {
    using OptionalText = std::experimental::optional<QString>;
    {
        MessageEnvelope<OptionalText> envelope;
        QCOMPARE(callWith(QStringLiteral(R"({"code": 0})"), envelope).kind,
                 QStringLiteral("envelope"));
        QVERIFY(!envelope.data);
        QCOMPARE(callWith(QStringLiteral(R"({"code": 0, "data": "x"})"), envelope).kind,
                 QStringLiteral("envelope"));
        QCOMPARE(envelope.data.value_or(QString()), QStringLiteral("x"));
        // An empty optional is an absent member; null is no empty value.
        expectUnreadableLog(QString::fromLatin1(typeid(OptionalText).name()));
        QCOMPARE(callWith(QStringLiteral(R"({"code": 0, "data": null})"), envelope).kind,
                 QStringLiteral("RemoteException"));
    }
    {
        MessageEnvelope<Sample> envelope;
        QCOMPARE(
            callWith(QStringLiteral(R"({"code": 0, "data": {"number": 4, "other": 1}})"), envelope)
                .kind,
            QStringLiteral("envelope"));
        QCOMPARE(envelope.data.number_, 4);
        QCOMPARE(envelope.data.name_, QStringLiteral("unset"));

        const Outcome failure =
            callWith(QStringLiteral(R"({"code": 2, "data": [1], "message": "m"})"), envelope);
        QCOMPARE(failure.kind, QStringLiteral("APIException"));
        QCOMPARE(failure.code, 2);
    }
    {
        // The reader alone: data of a failed call stays at its default.
        const auto envelope = tovk::serialization::deserializeFromEnvelope<Sample>(
            QStringLiteral(R"({"data": {"number": 4}, "code": 6, "message": "m"})"));
        QCOMPARE(envelope.code, 6);
        QCOMPARE(envelope.message, QStringLiteral("m"));
        QCOMPARE(envelope.data.number_, 0);
        QVERIFY(envelope.messageExpected());
        QVERIFY(!envelope.dataExpected());
    }
}

void EnvelopeTest::unreadableReplyLog() {
    MessageEnvelope<bool> envelope;
    const QByteArray logged =
        "\"" + (UnreadablePrefix + "b").toUtf8() + "\" \n \"{\\\"code\\\": true}\"";
    QTest::ignoreMessage(QtCriticalMsg, logged.constData());
    Outcome outcome = callWith(QStringLiteral(R"({"code": true})"), envelope);
    QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
    QCOMPARE(outcome.message, UnreadablePrefix + "b");

    // A quiet response keeps the reply text out of the log.
    const QByteArray quiet = "\"" + (UnreadablePrefix + "b").toUtf8() + "\"";
    QTest::ignoreMessage(QtCriticalMsg, quiet.constData());
    outcome = callWith(QStringLiteral("secret"), envelope, true);
    QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
}

void EnvelopeTest::exceptionTexts() {
    const RemoteException remote(QStringLiteral("Cannot read"), SerializationType,
                                 QStringLiteral("details"));
    QCOMPARE(QString::fromUtf8(remote.what()),
             QStringLiteral("SerializationException: Cannot read (details)"));
    QCOMPARE(remote.getMessage(), QStringLiteral("Cannot read"));
    QCOMPARE(remote.getType(), SerializationType);
    QCOMPARE(remote.getInfo(), QStringLiteral("details"));

    const APIException api(qMakePair(12, QStringLiteral("Gesperrt ä")), QString());
    QCOMPARE(api.getCode(), 12);
    QCOMPARE(QString::fromUtf8(api.what()), QStringLiteral("APIException 12: Gesperrt ä"));
    QCOMPARE(api.getType(), QStringLiteral("APIException"));
    QCOMPARE(api.getInfo(), QString());

    const APIException withInfo(-3, QStringLiteral("m"), QStringLiteral("i"));
    QCOMPARE(QString::fromUtf8(withInfo.what()), QStringLiteral("APIException -3: m (i)"));

    const APIException empty = APIException::fromServerMessage(9, QString());
    QCOMPARE(empty.getMessage(), QString());
    QCOMPARE(empty.getInfo(), QString());
}

void EnvelopeTest::exceptionsSurviveCloneAndRaise() {
    const APIException api(4, QStringLiteral("m"), QStringLiteral("i"));
    std::unique_ptr<RemoteException> copy(static_cast<const RemoteException&>(api).clone());
    try {
        copy->raise();
        QFAIL("raise returned");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), 4);
        QCOMPARE(e.getMessage(), QStringLiteral("m"));
        QCOMPARE(e.getInfo(), QStringLiteral("i"));
    }

    const RemoteException remote(QStringLiteral("m"), QStringLiteral("t"), QString());
    std::unique_ptr<QException> plain(remote.clone());
    try {
        plain->raise();
        QFAIL("raise returned");
    } catch (const APIException&) {
        QFAIL("a RemoteException became an APIException");
    } catch (const RemoteException& e) {
        QCOMPARE(e.getType(), QStringLiteral("t"));
    }
}

void EnvelopeTest::extractFromExceptionPtr() {
    const auto api =
        std::make_exception_ptr(APIException(7, QStringLiteral("m"), QStringLiteral("i")));
    const auto pair = APIException::extractFromExceptionPtr(api);
    QVERIFY(pair);
    QCOMPARE(pair->first, 7);
    QCOMPARE(pair->second, QStringLiteral("m"));
    const auto details = APIException::extractFromExceptionPtrWithDetails(api);
    QVERIFY(details);
    QCOMPARE(details->first, 7);
    QCOMPARE(details->second.first, QStringLiteral("m"));
    QCOMPARE(details->second.second, QStringLiteral("i"));

    const std::exception_ptr others[] = {
        std::make_exception_ptr(RemoteException(QStringLiteral("m"), SerializationType, QString())),
        std::make_exception_ptr(std::runtime_error("other")),
        std::make_exception_ptr(42),
        std::exception_ptr(),
    };
    for (const auto& other : others) {
        QVERIFY(!APIException::extractFromExceptionPtr(other));
        QVERIFY(!APIException::extractFromExceptionPtrWithDetails(other));
    }
}

QTEST_GUILESS_MAIN(EnvelopeTest)
#include "tst_envelopes.moc"
