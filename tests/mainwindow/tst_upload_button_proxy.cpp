// The upload button's data request against the loopback server.

#include "remote/proxies/RemoteUploadAPIService.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/ServerConfiguration.h"

#include <QTest>

#include <memory>

using zazure::remote::RemoteServiceBase;
using zazure::remote::RemoteUploadAPIService;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class UploadButtonProxyTest : public QObject {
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

    void replyIsRead() {
        m_server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("getDataForUploadButton"),
                        Reply::envelope(R"({"changesWaiting": true, "inProgress": false})"));
        auto task = m_proxy->getDataForUploadButton();
        QVERIFY(task);
        zazure::common::UploadButtonInfo info;
        task->onResultAvailable([&info](zazure::common::UploadButtonInfo value) { info = value; }, false);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        QVERIFY(info.changesWaiting);
        QVERIFY(!info.inProgress);
        QCOMPARE(m_server->requestsTo(QStringLiteral("UploadAPIService"),
                                      QStringLiteral("getDataForUploadButton"))
                     .size(),
                 1);
    }

    void refusalFailsTheTask() {
        m_server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("getDataForUploadButton"),
                        Reply::failure(5, QStringLiteral("not now")));
        auto task = m_proxy->getDataForUploadButton();
        bool failed = false;
        task->onFailed([&failed](std::shared_ptr<tovk::common::AsyncTask>) { failed = true; }, false);
        task->runSync(false);
        QVERIFY(task->getStoredException());
        QVERIFY(failed);
    }

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<RemoteUploadAPIService> m_proxy;
};

QTEST_GUILESS_MAIN(UploadButtonProxyTest)
#include "tst_upload_button_proxy.moc"
