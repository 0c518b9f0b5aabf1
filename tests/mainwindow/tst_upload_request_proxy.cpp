// The upload request against the loopback server.

#include "records/Callback.h"
#include "remote/proxies/RemoteUploadAPIService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using zazure::remote::RemoteServiceBase;
using zazure::remote::RemoteUploadAPIService;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class UploadRequestProxyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService(2);
        RemoteServiceBase::setConfig(
            std::make_shared<zazure::common::ServerConfiguration>(m_server->configuration()));
        RemoteServiceBase::initRemoteProxy();
        RemoteServiceBase::currentToken->set(QStringLiteral("session-token"));
        m_proxy = std::make_shared<RemoteUploadAPIService>(m_tasks, nullptr, nullptr);
    }

    void cleanupTestCase() {
        m_proxy.reset();
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::currentToken->set(QString());
        m_tasks.reset();
        m_server.reset();
    }

    void init() { m_server->reset(); }

    void requestCarriesItsArguments() {
        m_server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"), Reply::envelope());
        zazure::common::CallerContext context;
        context.user = QStringLiteral("alice");
        auto task = m_proxy->initUpload({3, 4}, context, nullptr);
        QVERIFY(task);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        const auto requests = m_server->requestsTo(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"));
        QCOMPARE(requests.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(requests.first().body).object();
        QCOMPARE(body.value(QStringLiteral("acuIds")).toArray(), (QJsonArray{3, 4}));
        QVERIFY(body.contains(QStringLiteral("context")));
        QVERIFY(body.contains(QStringLiteral("queuedCallback")));
    }

    void refusalCarriesTheServersCode() {
        m_server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"),
                        Reply::failure(zazure::common::APIException::ResourceNotAvailable, QStringLiteral("busy")));
        auto task = m_proxy->initUpload({}, zazure::common::CallerContext{}, nullptr);
        task->runSync(false);
        const auto error = zazure::common::APIException::extractFromExceptionPtr(task->getStoredException());
        QVERIFY(error);
        QCOMPARE(error->first, zazure::common::APIException::ResourceNotAvailable);
    }

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<RemoteUploadAPIService> m_proxy;
};

QTEST_GUILESS_MAIN(UploadRequestProxyTest)
#include "tst_upload_request_proxy.moc"
