// The entity-change subscriptions against the loopback server, with the
// proxies and the push-channel client taken from the injector: the request
// each subscription sends, the delivery of pushed changes in the callback's
// context thread, the release of a callback, a refused subscription; and
// pushed signals becoming the meta object's signals.

#include "ProxyInjector.h"

#include "remote/DirectSerialization.h"
#include "remote/LogCapture.h"
#include "support/LoopbackServer.h"
#include "zazure_common/CallbackHolder.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/services/IAttendanceAPIService.h"
#include "zazure_common/services/IBackgroundTaskService.h"
#include "zazure_common/services/IDatabaseControlService.h"
#include "zazure_common/services/IEmailService.h"
#include "zazure_common/services/IEntitySignalService.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/ITerminalAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_common/services/ServiceSignalTypes.h"
#include "zazure_remote_common/SignalClient.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace zazure::common;
using zazure::db::EntityType;
using zazure::db::RelationType;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::LogCapture;
using zazure::test::proxyOf;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;
using Task = std::shared_ptr<tovk::common::AsyncTask>;

namespace {

constexpr int patienceMs = 5000;
const QString service = QStringLiteral("EntitySignalService");

const char* const listenMethods[] = {
    "listenEntitiesPersisted", "listenEntitiesUpdated", "listenEntitiesRemoving",
    "listenEntitiesRemoved", "listenEntitiesHistoricChanged", "listenRelationLinked",
    "listenRelationUnlinked", "listenRelationHistoricChanged", "listenRelationChanged",
    "listenEntities", "listenRelation", "listenMultipleEntities", "listenMultipleRelations",
    "listenEntitiesWithEntities", "listenRelationWithRelations"};

// One subscriber: its holder releases the callback when it goes; the
// callback records where it ran and how often.
struct Subscriber {
    std::unique_ptr<CallbackHolder> holder = std::make_unique<CallbackHolder>(false);
    std::shared_ptr<ICallback> callback;
    std::atomic<int> calls{0};
    std::atomic<QThread*> ranOn{nullptr};
    QList<int> lastIds; // for callbacks of entity ids

    QString token() const { return callback ? callback->getToken().toString() : QString(); }
};

QObject* g_context = nullptr; // lives in the main thread

template <class T> std::shared_ptr<Callback<T>> callbackFor(Subscriber& s) {
    Subscriber* target = &s;
    auto callback = Callback<T>::createInCustomContext(
        s.holder.get(),
        [target](T) {
            target->ranOn = QThread::currentThread();
            ++target->calls;
        },
        g_context);
    s.callback = callback;
    return callback;
}

template <class T> std::shared_ptr<Callback<T>> noCallback(Subscriber&) { return {}; }

using Subscribe = std::function<Task(IEntitySignalService&, Subscriber&, const Predicate&)>;

struct BodyRow {
    const char* name;
    const char* method;
    Subscribe subscribe;
    // The members after "callback" and "predicate".
    const char* typeMember;
    bool hasPredicate;
    const char* changesMember;
    Predicate predicate = Predicate();
};

const char* const accessGroup = R"("type": "AccessGroup")";
const char* const relation = R"("type": "ACUAntiPassbackConfigRelation")";
const char* const anyCompleted = R"("changes": "Persisted|Updated|Removed|PersistedOrUpdated|AnyCompleted")";
const char* const anyEntityChange =
    R"("changes": "Persisted|Updated|Removing|Removed|PersistedOrUpdated|AnyCompleted|Any")";
const char* const anyRelationChange = R"("changes": "Linked|Unlinked|Any")";
const char* const historicRelation = R"("changes": "HistoricChanged")";

const std::vector<BodyRow>& bodyRows() {
    using S = IEntitySignalService;
    // Static, so the lambdas use them without capturing (clang flags the
    // capture of a constant as needless, gcc wants it for a plain local).
    static constexpr EntityType e = EntityType::AccessGroup;
    static constexpr RelationType r = RelationType::ACUAntiPassbackConfigRelation;
    static const std::vector<BodyRow> rows{
        {"persisted", "listenEntitiesPersisted",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesPersisted(callbackFor<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr, Predicate(Predicate::Equal, zazure::db::AccessGroup::Id, 7)},
        {"updated", "listenEntitiesUpdated",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesUpdated(callbackFor<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr},
        {"updated, no callback", "listenEntitiesUpdated",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesUpdated(noCallback<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr, Predicate(false)},
        {"removing", "listenEntitiesRemoving",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesRemoving(callbackFor<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr},
        {"removed", "listenEntitiesRemoved",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesRemoved(callbackFor<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr},
        {"historic", "listenEntitiesHistoricChanged",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesHistoricChanged(callbackFor<S::EntityIds>(s), e, q); },
         accessGroup, true, nullptr},
        {"linked", "listenRelationLinked",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelationLinked(callbackFor<S::RelationKeys>(s), r, q); },
         relation, true, nullptr},
        {"unlinked", "listenRelationUnlinked",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelationUnlinked(callbackFor<S::RelationKeys>(s), r, q); },
         relation, true, nullptr},
        {"relation historic", "listenRelationHistoricChanged",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelationHistoricChanged(callbackFor<S::RelationKeys>(s), r, q); },
         relation, true, nullptr},
        {"relation changed", "listenRelationChanged",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelationChanged(callbackFor<S::RelationKeyChanges>(s), r, q); },
         relation, true, nullptr},
        {"entities, any completed", "listenEntities",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntities(callbackFor<S::EntityIds>(s), e, q, EntityChange::AnyCompleted); },
         accessGroup, true, anyCompleted},
        {"entities, any", "listenEntities",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntities(callbackFor<S::EntityIds>(s), e, q, EntityChange::Any); },
         accessGroup, true, anyEntityChange},
        {"relation, historic alone", "listenRelation",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelation(callbackFor<S::RelationKeys>(s), r, q, RelationChange::HistoricChanged); },
         relation, true, historicRelation},
        {"multiple entities", "listenMultipleEntities",
         [](S& p, Subscriber& s, const Predicate&) {
             return p.listenMultipleEntities(callbackFor<S::EntityIdsByType>(s),
                                             {EntityType::AccessGroup, EntityType::AccessPrivilege},
                                             EntityChange::AnyCompleted);
         },
         "\"types\": [\n        \"AccessGroup\",\n        \"AccessPrivilege\"\n    ]", false, anyCompleted},
        {"multiple entities, no types", "listenMultipleEntities",
         [](S& p, Subscriber& s, const Predicate&) { return p.listenMultipleEntities(callbackFor<S::EntityIdsByType>(s), {}, EntityChange::Updated); },
         "\"types\": []", false, R"("changes": "Updated")"},
        {"multiple relations", "listenMultipleRelations",
         [](S& p, Subscriber& s, const Predicate&) { return p.listenMultipleRelations(callbackFor<S::RelationKeysByType>(s), {r}, RelationChange::Any); },
         "\"types\": [\n        \"ACUAntiPassbackConfigRelation\"\n    ]", false, anyRelationChange},
        {"with entities", "listenEntitiesWithEntities",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenEntitiesWithEntities(callbackFor<S::ChangedEntities>(s), e, q, EntityChange::AnyCompleted); },
         accessGroup, true, anyCompleted},
        {"with relations", "listenRelationWithRelations",
         [](S& p, Subscriber& s, const Predicate& q) { return p.listenRelationWithRelations(callbackFor<S::ChangedRelations>(s), r, q, RelationChange::Any); },
         relation, true, anyRelationChange},
    };
    return rows;
}

// The predicate as the body's member, at the body's indentation.
QString predicateMember(const Predicate& predicate) {
    const QString alone = tovk::serialization::serialize(predicate, QStringLiteral("predicate"));
    return alone.mid(2, alone.size() - 4);
}

QString callbackMember(const QString& token) {
    if (token.isEmpty())
        return QStringLiteral("    \"callback\": {\n        \"polymorphic_id\": 0\n    }");
    return QStringLiteral("    \"callback\": {\n"
                          "        \"polymorphic_id\": 1073741824,\n"
                          "        \"ptr_wrapper\": {\n"
                          "            \"id\": 2147483649,\n"
                          "            \"data\": {\n"
                          "                \"token\": \"%1\"\n"
                          "            }\n"
                          "        }\n"
                          "    }")
        .arg(token);
}

} // namespace

class EntitySignalProxyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<sauce::Injector> m_injector;
    std::shared_ptr<SignalClient> m_client;
    std::shared_ptr<IEntitySignalService> m_proxy;
    QObject m_context;

    int removals() const { return m_server->requestsTo(service, "_removeCallback").size(); }

    // A request sent now arrives after every request sent before it: once
    // it is in, a removal that was going to be sent has arrived.
    void fence() {
        const int before = m_server->requestsTo(service, "listenEntitiesRemoved").size();
        m_proxy->listenEntitiesRemoved(nullptr, EntityType::AccessGroup, Predicate())->runSync(false);
        QCOMPARE(m_server->requestsTo(service, "listenEntitiesRemoved").size(), before + 1);
    }

    static bool failed(const Task& task) { return task->getStoredException() != nullptr; }

private slots:
    void initTestCase() {
        g_context = &m_context;
        registerServiceSignalTypes();
        m_server = std::make_unique<Server>();
        for (const char* method : listenMethods)
            m_server->reply(service, method, Reply::envelope());
        m_server->reply(service, "_removeCallback", Reply::envelope());
        m_tasks = zazure::test::makeTaskService(4);
        auto config = std::make_shared<ServerConfiguration>(m_server->configuration());
        RemoteServiceBase::setConfig(config);
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));

        m_injector = zazure::test::makeProxyInjector(m_tasks);
        m_client = m_injector->get<SignalClient>();
        m_client->initialize(config, RemoteServiceBase::currentToken, RemoteServiceBase::currentCompanyId,
                             RemoteServiceBase::getWorkerThread());
        m_client->authenticate();
        QVERIFY(m_server->waitForAuthenticated(1, patienceMs));
        m_proxy = proxyOf<IEntitySignalService>(*m_injector);
    }

    void cleanupTestCase() {
        m_proxy.reset();
        m_client->deinitialize();
        m_client.reset();
        m_injector.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        RemoteServiceBase::setConfig(nullptr);
        m_tasks.reset();
        m_server.reset();
    }

    void subscriptionSendsItsBody_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(bodyRows().size()); ++i)
            QTest::newRow(bodyRows()[i].name) << i;
    }
    void subscriptionSendsItsBody() {
        QFETCH(int, row);
        const BodyRow& r = bodyRows()[row];
        Subscriber subscriber;
        const int before = m_server->requestsTo(service, r.method).size();
        const Task task = r.subscribe(*m_proxy, subscriber, r.predicate);
        // Nothing goes out before the task runs.
        QCOMPARE(m_server->requestsTo(service, r.method).size(), before);
        task->runSync(false);
        QVERIFY(!failed(task));
        const auto requests = m_server->requestsTo(service, r.method);
        QCOMPARE(requests.size(), before + 1);

        QStringList members{callbackMember(subscriber.token()),
                            QStringLiteral("    ") + QString::fromUtf8(r.typeMember)};
        if (r.hasPredicate)
            members.append(predicateMember(r.predicate));
        if (r.changesMember)
            members.append(QStringLiteral("    ") + QString::fromUtf8(r.changesMember));
        const QString expected = QStringLiteral("{\n") + members.join(QStringLiteral(",\n")) +
                                 QStringLiteral("\n}");
        QCOMPARE(QString::fromUtf8(requests.last().body), expected);
    }

    void pushedChangesReachTheCallbackOnTheMainThread() {
        auto subscriber = std::make_unique<Subscriber>();
        Subscriber* s = subscriber.get();
        auto callback = Callback<QList<int>>::createInCustomContext(
            s->holder.get(),
            [s](QList<int> ids) {
                s->lastIds = ids;
                s->ranOn = QThread::currentThread();
                ++s->calls;
            },
            &m_context);
        s->callback = callback;
        const Task task = m_proxy->listenEntitiesUpdated(callback, EntityType::AccessGroup, Predicate());
        task->runSync(false);
        QVERIFY(!failed(task));

        const QString token = s->token();
        m_server->push(Server::callbackFrame(service, token, "[3, 5]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(s->calls.load(), 1, patienceMs);
        QCOMPARE(s->ranOn.load(), QThread::currentThread());
        QCOMPARE(s->lastIds, (QList<int>{3, 5}));
        // A delivery keeps the subscription; the server may name the token
        // without braces.
        m_server->push(Server::callbackFrame(service, token.mid(1, 36), "[8]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(s->calls.load(), 2, patienceMs);
        QCOMPARE(s->lastIds, (QList<int>{8}));

        // Releasing it tells the server once.
        const int before = removals();
        callback.reset();
        s->callback.reset();
        s->holder.reset();
        QTRY_COMPARE_WITH_TIMEOUT(removals(), before + 1, patienceMs);
        const auto removal = m_server->requestsTo(service, "_removeCallback").last();
        QCOMPARE(QString::fromUtf8(removal.body), QStringLiteral("{\n    \"callback\": \"%1\"\n}").arg(token));
        fence();
        QCOMPARE(removals(), before + 1);
    }

    void releasingTwiceTellsTheServerOnce() {
        Subscriber s;
        auto callback = callbackFor<QList<int>>(s);
        m_proxy->listenEntitiesPersisted(callback, EntityType::AccessGroup, Predicate())->runSync(false);
        // The same callback in a second subscription: still one entry.
        m_proxy->listenEntitiesRemoved(callback, EntityType::AccessGroup, Predicate())->runSync(false);
        const int before = removals();
        callback->doCleanup();
        callback->doCleanup();
        s.holder.reset();
        QTRY_COMPARE_WITH_TIMEOUT(removals(), before + 1, patienceMs);
        fence();
        QCOMPARE(removals(), before + 1);
    }

    void eachValueTypeReachesItsCallback_data() {
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<int>("row"); // the subscription that takes this type
        auto rowOf = [](const char* name) {
            for (int i = 0; i < static_cast<int>(bodyRows().size()); ++i)
                if (qstrcmp(bodyRows()[i].name, name) == 0)
                    return i;
            return -1;
        };
        QTest::newRow("ids") << "QList<int>" << QByteArray("[1, 2]") << rowOf("removed");
        QTest::newRow("keys") << "QList<QPair<int,int>>" << QByteArray(R"([{"first": 1, "second": 2}])")
                              << rowOf("linked");
        QTest::newRow("ids by type") << "QMap<db::EntityType,QList<int>>"
                                     << QByteArray(R"({"AccessGroup": [4], "AccessPrivilege": []})")
                                     << rowOf("multiple entities");
        QTest::newRow("key changes") << "QList<QPair<QPair<int,int>,QPair<int,int>>>"
                                     << QByteArray(R"([{"first": {"first": 1, "second": 2}, "second": {"first": 3, "second": 4}}])")
                                     << rowOf("relation changed");
        QTest::newRow("keys by type") << "QMap<db::RelationType,QList<QPair<int,int>>>"
                                      << QByteArray(R"({"ACUAntiPassbackConfigRelation": [{"first": 5, "second": 6}]})")
                                      << rowOf("multiple relations");
        QTest::newRow("changed relations") << "QPair<common::RelationChange,QList<common::RelationWithKeys>>"
                                           << QByteArray(R"({"first": "Linked", "second": []})")
                                           << rowOf("with relations");
        QTest::newRow("changed entities") << "QPair<common::EntityChange,QList<std::shared_ptr<db::Entity>>>"
                                          << QByteArray(R"({"first": "Updated", "second": []})")
                                          << rowOf("with entities");
    }
    void eachValueTypeReachesItsCallback() {
        QFETCH(QString, typeText);
        QFETCH(QByteArray, params);
        QFETCH(int, row);
        QVERIFY(row >= 0);
        Subscriber s;
        const Task task = bodyRows()[row].subscribe(*m_proxy, s, Predicate());
        task->runSync(false);
        QVERIFY(!failed(task));

        LogCapture log;
        // A type text that differs by a blank matches nothing.
        m_server->push(Server::callbackFrame(service, s.token(), params, typeText + QLatin1Char(' ')));
        m_server->push(Server::callbackFrame(service, s.token(), params, typeText));
        QTRY_COMPARE_WITH_TIMEOUT(s.calls.load(), 1, patienceMs);
        QCOMPARE(s.ranOn.load(), QThread::currentThread());
        QCOMPARE(log.linesContaining(QStringLiteral("No callback with type"), QtWarningMsg).size(), 1);
        QVERIFY(log.linesContaining(QStringLiteral("Deserialization error"), QtCriticalMsg).isEmpty());
    }

    void valueOfAnotherTypeIsDropped() {
        Subscriber keys;
        m_proxy->listenRelationLinked(callbackFor<IEntitySignalService::RelationKeys>(keys),
                                      RelationType::ACUAntiPassbackConfigRelation, Predicate())
            ->runSync(false);
        Subscriber ids;
        m_proxy->listenEntitiesUpdated(callbackFor<QList<int>>(ids), EntityType::AccessGroup, Predicate())
            ->runSync(false);
        LogCapture log;
        m_server->push(Server::callbackFrame(service, keys.token(), "[1]", "QList<int>"));
        m_server->push(Server::callbackFrame(service, ids.token(), "[1]", "QList<int>"));
        // Pushed messages are handled in order: the first is done.
        QTRY_COMPARE_WITH_TIMEOUT(ids.calls.load(), 1, patienceMs);
        QCOMPARE(keys.calls.load(), 0);
        QVERIFY(log.linesContaining(QStringLiteral("EntitySignalService"), QtWarningMsg).isEmpty());
    }

    void refusedSubscriptionLeavesNoCallback() {
        m_server->replyOnce(service, "listenEntitiesUpdated", Reply::failure(12, "unknown type"));
        Subscriber refused;
        const Task task = m_proxy->listenEntitiesUpdated(callbackFor<QList<int>>(refused),
                                                         EntityType::AccessGroup, Predicate());
        task->runSync(false);
        QVERIFY(failed(task));
        QVERIFY_EXCEPTION_THROWN(std::rethrow_exception(task->getStoredException()), APIException);

        Subscriber live;
        m_proxy->listenEntitiesUpdated(callbackFor<QList<int>>(live), EntityType::AccessGroup, Predicate())
            ->runSync(false);
        m_server->push(Server::callbackFrame(service, refused.token(), "[1]", "QList<int>"));
        m_server->push(Server::callbackFrame(service, live.token(), "[1]", "QList<int>"));
        QTRY_COMPARE_WITH_TIMEOUT(live.calls.load(), 1, patienceMs);
        QCOMPARE(refused.calls.load(), 0);

        // Nothing to remove at the server.
        const int before = removals();
        refused.holder.reset();
        fence();
        QCOMPARE(removals(), before);
    }

    void signalsToThisServiceAreNotItsOwn() {
        LogCapture log;
        m_server->push(Server::signalFrame(service, "entitiesChanged", "{}"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !log.linesContaining(QStringLiteral("No signal with name \"entitiesChanged\" is present in \"EntitySignalService\""),
                                 QtWarningMsg)
                 .isEmpty(),
            patienceMs);
    }

    void pushedSignalsBecomeMetaSignals_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("upload failure")
            << "UploadAPIService" << "uploadFailure"
            << QByteArray(R"({"acuId": 3, "uploadTranId": 9, "msg": "refused", "warnings": ["a", "b"]})")
            << QByteArray("uploadFailure(int,int,QString,QStringList)")
            << QVariantList{3, 9, QStringLiteral("refused"), QStringList{"a", "b"}};
        QTest::newRow("no arguments") << "MonitorAPIService" << "disastersChanged" << QByteArray()
                                      << QByteArray("disastersChanged()") << QVariantList{};
        QTest::newRow("unknown members skipped")
            << "DatabaseControlService" << "databaseConnectionError"
            << QByteArray(R"({"extra": [1], "message": "gone"})")
            << QByteArray("databaseConnectionError(QString)") << QVariantList{QStringLiteral("gone")};
        QTest::newRow("int and bool") << "TerminalAPIService" << "terminalInitializationEnded"
                                      << QByteArray(R"({"terminalId": 4, "success": true})")
                                      << QByteArray("terminalInitializationEnded(int,bool)")
                                      << QVariantList{4, true};
        QTest::newRow("float") << "SettingsAPIService" << "acuFirmwareUpgradeStatus"
                               << QByteArray(R"({"acuId": 1, "percent": 12.5})")
                               << QByteArray("acuFirmwareUpgradeStatus(int,float)")
                               << QVariantList{1, QVariant::fromValue(12.5f)};
        QTest::newRow("count") << "BackgroundTaskService" << "automatedReportsChanged"
                               << QByteArray(R"({"count": 2})")
                               << QByteArray("automatedReportsChanged(int)") << QVariantList{2};
        QTest::newRow("progress") << "AttendanceAPIService" << "exportProgress"
                                  << QByteArray(R"({"progressPercentage": 40})")
                                  << QByteArray("exportProgress(int)") << QVariantList{40};
    }
    void pushedSignalsBecomeMetaSignals() {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QByteArray, params);
        QFETCH(QByteArray, signature);
        QFETCH(QVariantList, arguments);
        const std::map<QString, std::function<QObject*()>> metas{
            {"UploadAPIService", [&] { return proxyOf<IUploadAPIService>(*m_injector)->meta(); }},
            {"MonitorAPIService", [&] { return proxyOf<IMonitorAPIService>(*m_injector)->meta(); }},
            {"DatabaseControlService", [&] { return proxyOf<IDatabaseControlService>(*m_injector)->meta(); }},
            {"TerminalAPIService", [&] { return proxyOf<ITerminalAPIService>(*m_injector)->meta(); }},
            {"SettingsAPIService", [&] { return proxyOf<ISettingsAPIService>(*m_injector)->meta(); }},
            {"BackgroundTaskService", [&] { return proxyOf<IBackgroundTaskService>(*m_injector)->meta(); }},
            {"AttendanceAPIService", [&] { return proxyOf<IAttendanceAPIService>(*m_injector)->meta(); }},
        };
        QSignalSpy spy(metas.at(target)(), QByteArray("2" + signature).constData());
        QVERIFY(spy.isValid());
        m_server->push(Server::signalFrame(target, name, params));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, patienceMs);
        QCOMPARE(spy.first(), arguments);
    }

    void unreadableOrForeignSignalsAreLogged_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("line");
        QTest::newRow("service without signals")
            << Server::signalFrame("EmailService", "x", "{}") << int(QtWarningMsg)
            << "No signal with name \"x\" is present in \"EmailService\"";
        QTest::newRow("name of another service")
            << Server::signalFrame("MonitorAPIService", "uploadFailure", "{}") << int(QtWarningMsg)
            << "No signal with name \"uploadFailure\" is present in \"MonitorAPIService\"";
        QTest::newRow("arguments of the wrong shape")
            << Server::signalFrame("UploadAPIService", "uploadFailure", R"({"acuId": "three"})")
            << int(QtCriticalMsg) << "Deserialization error in \"UploadAPIService\" while handling signals.";
    }
    void unreadableOrForeignSignalsAreLogged() {
        QFETCH(QByteArray, frame);
        QFETCH(int, level);
        QFETCH(QString, line);
        // The proxies must exist to take their service's messages.
        proxyOf<IEmailService>(*m_injector);
        proxyOf<IMonitorAPIService>(*m_injector);
        QSignalSpy spy(proxyOf<IUploadAPIService>(*m_injector)->meta(),
                       &details::IUploadAPIServiceMeta::uploadFailure);
        LogCapture log;
        m_server->push(frame);
        QTRY_VERIFY_WITH_TIMEOUT(!log.linesContaining(line, QtMsgType(level)).isEmpty(), patienceMs);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(EntitySignalProxyTest)
#include "tst_entity_signal_proxy.moc"
