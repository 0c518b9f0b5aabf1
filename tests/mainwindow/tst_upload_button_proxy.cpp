// The upload button's data request against the loopback server.

#include "remote/proxies/RemoteUploadAPIService.h"
#include "support/LoopbackServer.h"
#include "support/ProxyFixture.h"

#include <QTest>

#include <memory>

using zazure::remote::RemoteUploadAPIService;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class UploadButtonProxyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<zazure::test::ProxyFixture<RemoteUploadAPIService>>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->server->reset(); }

    void replyIsRead() {
        m_fixture->server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("getDataForUploadButton"),
                        Reply::envelope(R"({"changesWaiting": true, "inProgress": false})"));
        auto task = m_fixture->proxy->getDataForUploadButton();
        QVERIFY(task);
        zazure::common::UploadButtonInfo info;
        task->onResultAvailable([&info](zazure::common::UploadButtonInfo value) { info = value; }, false);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        QVERIFY(info.changesWaiting);
        QVERIFY(!info.inProgress);
        QCOMPARE(m_fixture->server->requestsTo(QStringLiteral("UploadAPIService"),
                                      QStringLiteral("getDataForUploadButton"))
                     .size(),
                 1);
    }

    void refusalFailsTheTask() {
        m_fixture->server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("getDataForUploadButton"),
                        Reply::failure(5, QStringLiteral("not now")));
        auto task = m_fixture->proxy->getDataForUploadButton();
        bool failed = false;
        task->onFailed([&failed](std::shared_ptr<tovk::common::AsyncTask>) { failed = true; }, false);
        task->runSync(false);
        QVERIFY(task->getStoredException());
        QVERIFY(failed);
    }

private:
    std::unique_ptr<zazure::test::ProxyFixture<RemoteUploadAPIService>> m_fixture;
};

QTEST_GUILESS_MAIN(UploadButtonProxyTest)
#include "tst_upload_button_proxy.moc"
