#include "async/AsyncFunction.h"
#include "async/ServiceBases.h"
#include "tovk_common/WebServiceBase.h"
#include "zazure_common/FileDownloader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>
#include <stdexcept>
#include <typeindex>

using tovk::common::IClientService;
using tovk::common::ICommonService;
using tovk::common::IService;
using tovk::common::ITypedClientService;
using tovk::common::ITypedCommonService;

namespace details {

// Counts live instances so a leak or a double delete shows.
class ProbeMeta : public QObject {
    Q_OBJECT
public:
    ProbeMeta() { ++alive; }
    ~ProbeMeta() override { --alive; }
    static int alive;
signals:
    void valueChanged(int value);
};
int ProbeMeta::alive = 0;

class SharedThingMeta : public QObject {
    Q_OBJECT
signals:
    void changed();
};

} // namespace details

class IProbeService : public ITypedClientService<IProbeService, details::ProbeMeta> {
public:
    virtual int answer() = 0;
};

// Shaped like a proxy: a Qt object first, the interface second.
class ProbeProxy : public QObject, public IProbeService {
public:
    explicit ProbeProxy(bool failLate = false) {
        if (failLate)
            throw std::runtime_error("proxy construction failed");
    }
    int answer() override { return 42; }
};

class ISharedThing : public ITypedCommonService<ISharedThing, details::SharedThingMeta> {};
class SharedThingProxy : public QObject, public ISharedThing {};

// Receives the probe signal; lives independently of any service.
class Listener : public QObject {
public:
    int calls = 0;
    int last = 0;
    void onValue(int value) {
        ++calls;
        last = value;
    }
};

class TestServiceBases : public QObject {
    Q_OBJECT

private slots:
    void serviceTypeIsTheInterface();
    void bareRootHasNoType();
    void metaIsStableAndOwnedPerService();
    void metaDiesWithServiceAndDisconnects();
    void failedConstructionLeavesNoMeta();
    void commonServiceBase();
    void downloaderReleasedThroughBase();
};

void TestServiceBases::serviceTypeIsTheInterface() {
    ProbeProxy proxy;
    IService& asRoot = proxy;
    QCOMPARE(std::type_index(asRoot.getServiceType()), std::type_index(typeid(IProbeService)));
    QVERIFY(asRoot.getServiceType() != typeid(ProbeProxy));
    QVERIFY(asRoot.getServiceType() != typeid(IClientService));
    QVERIFY(asRoot.getServiceType() != typeid(IService));

    IClientService& asClient = proxy;
    QVERIFY(asClient.getServiceType() == typeid(IProbeService));
    QCOMPARE(proxy.answer(), 42);
}

void TestServiceBases::bareRootHasNoType() {
    IService bare;
    QVERIFY(bare.getServiceType() == typeid(void));
    IClientService client;
    QVERIFY(client.getServiceType() == typeid(void));
}

void TestServiceBases::metaIsStableAndOwnedPerService() {
    ProbeProxy first;
    ProbeProxy second;
    IProbeService& a = first;
    IProbeService& b = second;

    details::ProbeMeta* metaA = a.meta();
    QVERIFY(metaA != nullptr);
    QCOMPARE(a.meta(), metaA);
    QCOMPARE(a.meta(), metaA);
    QVERIFY(b.meta() != nullptr);
    QVERIFY(b.meta() != metaA);

    // Not a child of the proxy: the service, not Qt, owns it.
    QCOMPARE(metaA->parent(), nullptr);
    QCOMPARE(metaA->thread(), QThread::currentThread());
    QCOMPARE(details::ProbeMeta::alive, 2);
}

void TestServiceBases::metaDiesWithServiceAndDisconnects() {
    Listener listener;
    QPointer<details::ProbeMeta> meta;
    QMetaObject::Connection connection;
    {
        auto service = std::make_unique<ProbeProxy>();
        meta = service->meta();
        connection = QObject::connect(meta.data(), &details::ProbeMeta::valueChanged, &listener,
                                      &Listener::onValue);
        QVERIFY(connection);

        // An emission through the interface pointer reaches the slot.
        IProbeService* viaInterface = service.get();
        emit viaInterface->meta()->valueChanged(7);
        QCOMPARE(listener.calls, 1);
        QCOMPARE(listener.last, 7);

        // Deleting through the root pointer must run the whole chain.
        std::unique_ptr<IService> asRoot(service.release());
        QVERIFY(!meta.isNull());
    }
    QVERIFY(meta.isNull());
    QCOMPARE(details::ProbeMeta::alive, 0);
    QVERIFY(!connection); // the connection went with its sender
    QCoreApplication::processEvents();
    QCOMPARE(listener.calls, 1);

    // A new service gets a fresh meta object the old slot is not bound to.
    ProbeProxy next;
    emit next.meta()->valueChanged(9);
    QCOMPARE(listener.calls, 1);
}

void TestServiceBases::failedConstructionLeavesNoMeta() {
    QCOMPARE(details::ProbeMeta::alive, 0);
    QVERIFY_EXCEPTION_THROWN(ProbeProxy(true), std::runtime_error);
    QCOMPARE(details::ProbeMeta::alive, 0);
}

void TestServiceBases::commonServiceBase() {
    SharedThingProxy one;
    SharedThingProxy two;
    IService& root = one;
    ICommonService& common = one;
    QVERIFY(root.getServiceType() == typeid(ISharedThing));
    QVERIFY(common.getServiceType() == typeid(ISharedThing));

    ISharedThing& a = one;
    QVERIFY(a.meta() != nullptr);
    QCOMPARE(a.meta(), a.meta());
    QVERIFY(a.meta() != two.meta());

    QPointer<details::SharedThingMeta> meta;
    {
        auto owned = std::make_unique<SharedThingProxy>();
        meta = owned->meta();
        QSignalSpy spy(meta.data(), &details::SharedThingMeta::changed);
        emit owned->meta()->changed();
        QCOMPARE(spy.count(), 1);
    }
    QVERIFY(meta.isNull());
}

void TestServiceBases::downloaderReleasedThroughBase() {
    auto service = std::make_shared<tovk::common::AsyncTaskService>();
    service->setMainThread(QThread::currentThread());
    const std::weak_ptr<tovk::common::AsyncTaskService> watch = service;
    QCOMPARE(service.use_count(), 1L);

    std::unique_ptr<tovk::common::WebServiceBase> base =
        std::make_unique<zazure::common::FileDownloader>(service, QString(),
                                                         QCoreApplication::instance()->thread());
    QCOMPARE(service.use_count(), 2L);
    base->setIgnorableSslErrors({QSslError(QSslError::SelfSignedCertificate),
                                 QSslError(QSslError::HostNameMismatch)});
    base.reset();

    // The downloader's reference to the task service is gone with it.
    QCOMPARE(service.use_count(), 1L);
    service.reset();
    QVERIFY(watch.expired());
}

QTEST_GUILESS_MAIN(TestServiceBases)
#include "tst_service_bases.moc"
