// The typed envelope call end to end against the loopback server: what goes
// on the wire, what comes back for each kind of result, how failures come
// out, and what reaches the log.

#include "LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkTestSupport.h"

#include "records/AuthenticationArgs.h"
#include "remote/DirectSerialization.h"
#include "remote/RemoteEnvelopeCall.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_remote_common/RemoteServiceBase.h"

#include <QDebug>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <memory>

using zazure::common::APIException;
using zazure::common::RemoteException;
using zazure::remote::RemoteServiceBase;
using zazure::test::LogCapture;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

struct Sample {
    int number_ = 0;
    QString name_;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(archive, S::FieldList<A>{
                                           {"number", S::serializeItem<A>(number_)},
                                           {"name", S::serializeItem<A>(name_)},
                                       });
    }
};

struct TokenReply {
    QString token_;

    void serialize(tovk::serialization::InputArchive& archive) {
        using S = tovk::serialization::SerializableData;
        using A = tovk::serialization::InputArchive;
        S::setupSerialization(archive, S::FieldList<A>{{"token", S::serializeItem<A>(token_)}});
    }
};

// What a call gave: "envelope" with the result as text, or the exception.
struct Outcome {
    QString kind;
    QString result;
    QString message;
    int code = 0;
    QString type;
    QString info;
};

QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString text(int value) { return QString::number(value); }
QString text(const QString& value) { return value; }
QString text(const QList<int>& value) {
    QStringList parts;
    for (int item : value)
        parts.append(QString::number(item));
    return parts.join(QLatin1Char(','));
}
QString text(const Sample& value) { return QString::number(value.number_) + ' ' + value.name_; }
// 17 digits tell every double apart; Qt writes no sign on a zero.
QString text(double value) {
    if (value == 0.0 && std::signbit(value))
        return QStringLiteral("-0");
    return QString::number(value, 'g', 17);
}
QString text(std::int64_t value) { return QString::number(value); }
QString text(std::uint64_t value) { return QString::number(value); }

template <class T>
Outcome call(RemoteServiceBase& base, const QString& method, const QString& body = "{\n}",
             bool quietRequest = false, bool quietResponse = false,
             std::experimental::optional<QUuid> requestId = {}) {
    Outcome outcome;
    try {
        auto envelope = base.remoteEnvelopeCall<T>("TestService", method, body, quietRequest,
                                                   quietResponse, requestId);
        outcome.kind = QStringLiteral("envelope");
        outcome.code = envelope.code;
        outcome.message = envelope.message;
        if constexpr (!std::is_void_v<T>)
            outcome.result = text(envelope.data);
    } catch (const APIException& e) {
        outcome = {QStringLiteral("APIException"), {}, e.getMessage(), e.getCode(), e.getType(),
                   e.getInfo()};
    } catch (const RemoteException& e) {
        outcome = {QStringLiteral("RemoteException"), {}, e.getMessage(), 0, e.getType(),
                   e.getInfo()};
    }
    return outcome;
}

Outcome callAs(const QString& type, RemoteServiceBase& base, const QString& method,
               bool quietResponse = false) {
    if (type == QLatin1String("bool"))
        return call<bool>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("int"))
        return call<int>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("QString"))
        return call<QString>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("QList<int>"))
        return call<QList<int>>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("record"))
        return call<Sample>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("double"))
        return call<double>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("int64"))
        return call<std::int64_t>(base, method, "{\n}", false, quietResponse);
    if (type == QLatin1String("uint64"))
        return call<std::uint64_t>(base, method, "{\n}", false, quietResponse);
    return call<void>(base, method, "{\n}", false, quietResponse);
}

} // namespace

class EnvelopeCallTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<RemoteServiceBase> m_base;

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()));
        RemoteServiceBase::initRemoteProxy();
        m_base = std::make_shared<RemoteServiceBase>(nullptr, nullptr, nullptr, "TestService");
    }
    void cleanupTestCase() {
        RemoteServiceBase::deinitRemoteProxy();
        m_base.reset();
        m_server.reset();
    }
    void init() {
        m_server->reset();
        RemoteServiceBase::currentToken->set(QString());
        RemoteServiceBase::currentCompanyId->set(-1);
    }

    void requestOnTheWire_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("withRequestId");
        QTest::newRow("anonymous") << "" << -1 << false;
        QTest::newRow("session") << "tok-123" << 7 << true;
        QTest::newRow("company 0 is a company") << "tok-123" << 0 << false;
    }
    void requestOnTheWire() {
        QFETCH(QString, token);
        QFETCH(int, company);
        QFETCH(bool, withRequestId);
        RemoteServiceBase::currentToken->set(token);
        RemoteServiceBase::currentCompanyId->set(company);
        const QUuid id = QUuid::createUuid();
        m_server->reply("TestService", "getNumber_2", Reply::envelope("5"));

        const QString body = QStringLiteral("{\n    \"name\": \"h\u00e9\"\n}");
        const auto outcome = call<int>(*m_base, "getNumber_2", body, false, false,
                                       withRequestId ? std::experimental::make_optional(id)
                                                     : std::experimental::optional<QUuid>());
        QCOMPARE(outcome.kind, QStringLiteral("envelope"));
        QCOMPARE(outcome.result, QStringLiteral("5"));

        const auto requests = m_server->requests();
        QCOMPARE(requests.size(), 1);
        const auto& request = requests.first();
        QCOMPARE(request.verb, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/api/TestService/getNumber_2"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.headers.value("content-type"),
                 QByteArray("application/json; charset=utf-8"));
        QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("authorization"),
                 token.isEmpty() ? QByteArray() : "Bearer " + token.toUtf8());
        QCOMPARE(request.headers.value("x-zazure-company"),
                 company == -1 ? QByteArray() : QByteArray::number(company));
        QCOMPARE(request.headers.value("x-zazure-request-id"),
                 withRequestId ? id.toByteArray(QUuid::WithoutBraces) : QByteArray());
    }

    void typedResults_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");

        QTest::newRow("bool") << "bool" << QByteArray(R"({"code": 0, "data": true})") << "true"
                              << "";
        QTest::newRow("bool with message")
            << "bool" << QByteArray(R"({"code": 0, "message": "fine", "data": true})") << "true"
            << "fine";
        QTest::newRow("int") << "int" << QByteArray(R"({"data": -42, "code": 0})") << "-42" << "";
        QTest::newRow("QString") << "QString"
                                 << QByteArray("{\"code\": 0, \"data\": \"h\\u00e9llo\"}")
                                 << QStringLiteral("h\u00e9llo") << "";
        QTest::newRow("QList<int>") << "QList<int>"
                                    << QByteArray(R"({"code": 0, "data": [3, 1, 2]})") << "3,1,2"
                                    << "";
        QTest::newRow("record") << "record"
                                << QByteArray(R"({"code": 0, "data": {"number": 7, "name": "seven"}})")
                                << "7 seven" << "";
        QTest::newRow("record without data keeps defaults")
            << "record" << QByteArray(R"({"code": 0})") << "0 " << "";
        QTest::newRow("void skips data") << "void"
                                         << QByteArray(R"({"code": 0, "data": {"any": [1]}})")
                                         << "" << "";
    }
    void typedResults() {
        QFETCH(QString, type);
        QFETCH(QByteArray, reply);
        QFETCH(QString, result);
        QFETCH(QString, message);
        m_server->reply("TestService", "get", Reply::status(200, reply));
        const auto outcome = callAs(type, *m_base, "get");
        QCOMPARE(outcome.kind, QStringLiteral("envelope"));
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.result, result);
        QCOMPARE(outcome.message, message);
    }

    // Numbers in replies (issue 14, fault 9): the number that crashed the
    // reader comes back as its correctly rounded value, 64-bit integers
    // exactly, doubles correctly rounded.
    void numbersInReplies_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("result");
        const QByteArray crashing = "444444544444444444." + QByteArray(100, '0') + "085e-444";
        QTest::newRow("the crashing number") << "double" << crashing << "0";
        QTest::newRow("the crashing number, negative") << "double" << "-" + crashing << "-0";
        QTest::newRow("the crashing digits in range")
            << "double" << "444444544444444444." + QByteArray(100, '0') + "085e-300"
            << "4.4444454444444441e-283";
        QTest::newRow("0.1") << "double" << QByteArray("0.1") << "0.10000000000000001";
        QTest::newRow("1e308") << "double" << QByteArray("1e308") << "1e+308";
        QTest::newRow("smallest normal") << "double" << QByteArray("2.2250738585072014e-308")
                                         << "2.2250738585072014e-308";
        QTest::newRow("-0.0") << "double" << QByteArray("-0.0") << "-0";
        QTest::newRow("huge negative exponent") << "double" << QByteArray("1e-99999999999") << "0";
        QTest::newRow("2^53 + 1") << "int64" << QByteArray("9007199254740993")
                                  << "9007199254740993";
        QTest::newRow("INT64_MIN") << "int64" << QByteArray("-9223372036854775808")
                                   << "-9223372036854775808";
        QTest::newRow("UINT64_MAX") << "uint64" << QByteArray("18446744073709551615")
                                    << "18446744073709551615";
    }
    void numbersInReplies() {
        QFETCH(QString, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, result);
        const QByteArray reply = R"({"code": 0, "data": )" + data + "}";
        m_server->reply("TestService", "get", Reply::status(200, reply));
        const auto outcome = callAs(type, *m_base, "get");
        QCOMPARE(outcome.kind, QStringLiteral("envelope"));
        QCOMPARE(outcome.result, result);
    }

    // A number beyond the largest double is a reply that cannot be read.
    void numberTooBigIsAnUnreadableReply() {
        m_server->reply("TestService", "get", Reply::status(200, R"({"code": 0, "data": 1e400})"));
        LogCapture log;
        const auto outcome = callAs("double", *m_base, "get");
        QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
        QCOMPARE(outcome.type, QStringLiteral("SerializationException"));
    }

    void serverErrors_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("info");

        const auto failure = [](int code, const char* message) {
            return Reply::failure(code, QString::fromUtf8(message)).body;
        };
        QTest::newRow("no separator") << "bool" << failure(3, "Not allowed") << 3 << "Not allowed"
                                      << "";
        QTest::newRow("message and info") << "int" << failure(12, "Failed|||disk full") << 12
                                          << "Failed" << "disk full";
        QTest::newRow("third part dropped") << "void" << failure(5, "a|||b|||c") << 5 << "a"
                                            << "b";
        QTest::newRow("leading separator") << "bool" << failure(5, "|||only info") << 5 << ""
                                           << "only info";
        QTest::newRow("trailing separator") << "bool" << failure(5, "only message|||") << 5
                                            << "only message" << "";
        QTest::newRow("empty message") << "bool" << failure(9, "") << 9 << "" << "";
        QTest::newRow("negative code") << "QString" << failure(-1, "boom|||x") << -1 << "boom"
                                       << "x";
        QTest::newRow("two bars are no separator") << "bool" << failure(2, "a||b") << 2 << "a||b"
                                                   << "";
        // The reader leaves "data" of a failed reply unread: the server's
        // error comes through whatever data it sent.
        QTest::newRow("failure with data of another type")
            << "int" << QByteArray(R"({"code": 4, "message": "x|||y", "data": "text"})") << 4
            << "x" << "y";
    }
    void serverErrors() {
        QFETCH(QString, type);
        QFETCH(QByteArray, reply);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, info);
        m_server->reply("TestService", "act", Reply::status(200, reply));
        LogCapture log;
        const auto outcome = callAs(type, *m_base, "act");
        QCOMPARE(outcome.kind, QStringLiteral("APIException"));
        QCOMPARE(outcome.code, code);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.info, info);
        QVERIFY(log.linesContaining("", QtCriticalMsg).isEmpty());
    }

    void unreadableReplies_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("quietResponse");
        QTest::addColumn<QString>("typeName");

        QTest::newRow("empty reply") << "bool" << QByteArray() << false << "b";
        QTest::newRow("not json") << "int" << QByteArray("<html>busy</html>") << false << "i";
        QTest::newRow("data of the wrong type")
            << "int" << QByteArray(R"({"code": 0, "data": "seven"})") << false << "i";
        QTest::newRow("array") << "void" << QByteArray("[1]") << false << "v";
        QTest::newRow("no code") << "bool" << QByteArray(R"({"data": true})") << false << "b";
        QTest::newRow("quiet reply stays out of the log")
            << "QString" << QByteArray(R"({"code": 0, "data": secret-value})") << true
            << "7QString";
    }
    void unreadableReplies() {
        QFETCH(QString, type);
        QFETCH(QByteArray, reply);
        QFETCH(bool, quietResponse);
        QFETCH(QString, typeName);
        m_server->reply("TestService", "get", Reply::status(200, reply));
        LogCapture log;
        const auto outcome = callAs(type, *m_base, "get", quietResponse);

        const QString expected =
            QStringLiteral("Cannot deserialize response to envelope with type: ") + typeName;
        QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
        QCOMPARE(outcome.type, QStringLiteral("SerializationException"));
        QCOMPARE(outcome.message, expected);
        QCOMPARE(outcome.info,
                 QStringLiteral("Error occurred during deserialization of the response."));
        const QStringList critical = log.linesContaining(expected, QtCriticalMsg);
        QCOMPARE(critical.size(), 1);
        if (quietResponse) {
            QVERIFY(!log.all().contains(QStringLiteral("secret-value")));
        } else {
            // The reply text follows, quoted and escaped as the debug stream writes it.
            QString quoted;
            QDebug(&quoted) << QString::fromUtf8(reply);
            QVERIFY2(critical.first().endsWith(quoted.trimmed()), qPrintable(critical.first()));
        }
    }

    void transferFailures_data() {
        QTest::addColumn<QString>("route"); // "status", "unrouted" or "drop"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("HTTP 500") << "status" << 500 << "HttpStatusException" << "HTTP 500";
        QTest::newRow("HTTP 404") << "unrouted" << 404 << "HttpStatusException" << "HTTP 404";
        QTest::newRow("HTTP 302") << "status" << 302 << "HttpStatusException" << "HTTP 302";
        QTest::newRow("connection dropped") << "drop" << 0 << "NetworkException" << "";
    }
    void transferFailures() {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QString, type);
        QFETCH(QString, message);
        if (route == QLatin1String("status")) {
            m_server->reply("TestService", "get",
                            Reply::status(status, R"({"code": 0, "data": "echoed body"})"));
        } else if (route == QLatin1String("drop")) {
            Reply dropped;
            dropped.drop = true;
            m_server->reply("TestService", "get", dropped);
        }
        LogCapture log;
        const auto outcome = call<QString>(*m_base, "get");
        QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
        QCOMPARE(outcome.type, type);
        if (!message.isEmpty())
            QCOMPARE(outcome.message, message);
        else
            QVERIFY(!outcome.message.isEmpty());
        // The body of a failed status is neither read nor logged.
        QVERIFY(!log.all().contains(QStringLiteral("echoed body")));
        QVERIFY(!log.all().contains(QStringLiteral("Envelope response:")));
    }

    void closedPortIsANetworkFailure() {
        auto closed = m_server->configuration();
        closed.port = zazure::test::unusedLocalPort();
        QVERIFY(closed.port != 0);
        zazure::remote::ServiceConfigLock lock(closed);
        const auto outcome = call<int>(*m_base, "get");
        QCOMPARE(outcome.kind, QStringLiteral("RemoteException"));
        QCOMPARE(outcome.type, QStringLiteral("NetworkException"));
        QVERIFY(outcome.message.contains(QStringLiteral("refused"), Qt::CaseInsensitive));
    }

    void quietFlags_data() {
        QTest::addColumn<bool>("quietRequest");
        QTest::addColumn<bool>("quietResponse");
        QTest::newRow("both quiet") << true << true;
        QTest::newRow("request quiet") << true << false;
        QTest::newRow("response quiet") << false << true;
        QTest::newRow("neither") << false << false;
    }
    // A login-like call: the password and the token are seen in the log only
    // where the flags allow; the session token and headers never.
    void quietFlags() {
        QFETCH(bool, quietRequest);
        QFETCH(bool, quietResponse);
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token-XYZ"));
        m_server->reply("AuthenticationService", "clientLogin",
                        Reply::envelope(R"({"token": "reply-token-ABC"})"));
        zazure::common::AuthenticationService_ClientLogin::Args args;
        args.username = QStringLiteral("operator");
        args.password = QStringLiteral("pass-Word-987");
        const QString body = tovk::serialization::serializeDirectly(args);

        LogCapture log;
        const auto envelope = m_base->remoteEnvelopeCall<TokenReply>(
            "AuthenticationService", "clientLogin", body, quietRequest, quietResponse, {});
        QCOMPARE(envelope.data.token_, QStringLiteral("reply-token-ABC"));
        QCOMPARE(m_server->requests().first().body, body.toUtf8());

        const QString all = log.all();
        const QString url = m_base->makeUrl("AuthenticationService", "clientLogin");
        QCOMPARE(log.linesContaining(QStringLiteral("HTTP envelope request: \"") + url + '"',
                                     QtDebugMsg)
                     .size(),
                 1);
        QCOMPARE(all.contains(QStringLiteral("pass-Word-987")), !quietRequest);
        QCOMPARE(all.contains(QStringLiteral("Envelope request:")), !quietRequest);
        QCOMPARE(all.contains(QStringLiteral("reply-token-ABC")), !quietResponse);
        QCOMPARE(all.contains(QStringLiteral("Envelope response:")), !quietResponse);
        QVERIFY(!all.contains(QStringLiteral("session-token-XYZ")));
        QVERIFY(!all.contains(QStringLiteral("Bearer")));
        QVERIFY(!all.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive));
    }

    void timingTree_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("children");
        const QStringList all{"HTTP envelope request response", "check error", "deserialize"};
        QTest::newRow("success") << QByteArray(R"({"code": 0, "data": 1})") << 200 << all;
        QTest::newRow("server error") << QByteArray(R"({"code": 2, "message": "no"})") << 200
                                      << all;
        QTest::newRow("unreadable") << QByteArray("nope") << 200
                                    << QStringList{"HTTP envelope request response",
                                                   "deserialize"};
        QTest::newRow("transfer failed") << QByteArray() << 503
                                         << QStringList{"HTTP envelope request response"};
    }
    void timingTree() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QStringList, children);
        m_server->reply("TestService", "get", Reply::status(status, reply));
        LogCapture log;
        call<int>(*m_base, "get");

        QStringList tree;
        for (const auto& line : log.lines())
            if (line.type == QtDebugMsg && line.text.contains(QStringLiteral("[BENCHMARK]")))
                tree.append(line.text);
        QCOMPARE(tree.size(), 1 + children.size());
        QVERIFY(tree.first().contains(QStringLiteral("\"remoteEnvelopeCall\"")));
        QVERIFY(!tree.first().contains(QStringLiteral("|_")));
        // Children follow the root in name order, one level down.
        for (int i = 0; i < children.size(); ++i) {
            QVERIFY2(tree[i + 1].contains('"' + children[i] + '"'), qPrintable(tree[i + 1]));
            QVERIFY(tree[i + 1].contains(QStringLiteral("|_")));
        }
    }
};

QTEST_GUILESS_MAIN(EnvelopeCallTest)
#include "tst_envelope_call.moc"
