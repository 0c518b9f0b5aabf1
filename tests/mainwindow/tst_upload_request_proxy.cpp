// The upload request against the loopback server.

#include "records/Callback.h"
#include "remote/proxies/RemoteUploadAPIService.h"
#include "support/LoopbackServer.h"
#include "support/ProxyFixture.h"
#include "zazure_common/RemoteExceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using zazure::remote::RemoteUploadAPIService;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

class UploadRequestProxyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_fixture = std::make_unique<zazure::test::ProxyFixture<RemoteUploadAPIService>>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->server->reset(); }

    void requestCarriesItsArguments() {
        m_fixture->server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"), Reply::envelope());
        zazure::common::CallerContext context;
        context.user = QStringLiteral("alice");
        auto task = m_fixture->proxy->initUpload({3, 4}, context, nullptr);
        QVERIFY(task);
        task->runSync(false);
        QVERIFY(!task->getStoredException());
        const auto requests = m_fixture->server->requestsTo(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"));
        QCOMPARE(requests.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(requests.first().body).object();
        QCOMPARE(body.value(QStringLiteral("acuIds")).toArray(), (QJsonArray{3, 4}));
        QVERIFY(body.contains(QStringLiteral("context")));
        QVERIFY(body.contains(QStringLiteral("queuedCallback")));
    }

    void refusalCarriesTheServersCode() {
        m_fixture->server->reply(QStringLiteral("UploadAPIService"), QStringLiteral("initUpload"),
                        Reply::failure(zazure::common::APIException::ResourceNotAvailable, QStringLiteral("busy")));
        auto task = m_fixture->proxy->initUpload({}, zazure::common::CallerContext{}, nullptr);
        task->runSync(false);
        const auto error = zazure::common::APIException::extractFromExceptionPtr(task->getStoredException());
        QVERIFY(error);
        QCOMPARE(error->first, zazure::common::APIException::ResourceNotAvailable);
    }

private:
    std::unique_ptr<zazure::test::ProxyFixture<RemoteUploadAPIService>> m_fixture;
};

QTEST_GUILESS_MAIN(UploadRequestProxyTest)
#include "tst_upload_request_proxy.moc"
