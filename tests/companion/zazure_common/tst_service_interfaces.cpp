#include "zazure_common/services/IAccessControlAPIService.h"
#include "zazure_common/services/IAdditionalAPIService.h"
#include "zazure_common/services/IAdvancedControlAPIService.h"
#include "zazure_common/services/IAttendanceAPIService.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/IBackgroundTaskService.h"
#include "zazure_common/services/IBenchmarkAPIService.h"
#include "zazure_common/services/IDatabaseControlService.h"
#include "zazure_common/services/IEmailService.h"
#include "zazure_common/services/IEntitySignalService.h"
#include "zazure_common/services/IFilterCacheAPIService.h"
#include "zazure_common/services/IGetCardService.h"
#include "zazure_common/services/IHRAPIService.h"
#include "zazure_common/services/ILifecycleService.h"
#include "zazure_common/services/IMobileAPIService.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/IPersonalWebAPIService.h"
#include "zazure_common/services/IResourceLockService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/ISettingsService.h"
#include "zazure_common/services/ITerminalAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_common/services/IUploadFileService.h"
#include "zazure_common/services/IUsersAPIService.h"
#include "zazure_common/services/IVenueAdmissionWebAPIService.h"
#include "zazure_common/services/ModuleProviders.h"
#include "zazure_common/services/ServiceSignalTypes.h"
#include "zazure_common/services/ServiceTags.h"

#include "zazure_entity/Entities.h"

#include <QMetaMethod>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <cxxabi.h>

#include <cstdlib>
#include "remote/proxies/RemoteAuthenticationService.h"
#include "remote/proxies/RemoteEntitySignalService.h"
#include "remote/proxies/RemoteLifecycleService.h"

#include <functional>
#include <map>
#include <memory>

using namespace zazure::common;

namespace {

// A service as a proxy is built: a Qt object first, the interface second.
template <class I> class FakeProxy : public QObject, public I {};

// A proxy that still emits while it is being destroyed.
class ClosingLockService : public QObject, public IResourceLockService {
public:
    ~ClosingLockService() override { emit meta()->locksChanged(); }
};

QString demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString text = status == 0 ? QString::fromUtf8(name) : QString::fromUtf8(type.name());
    std::free(name);
    return text;
}

struct MadeService {
    std::unique_ptr<tovk::common::IService> service;
    QObject* meta = nullptr;
    const std::type_info* interfaceType = nullptr;
};

template <class I> MadeService make() {
    auto proxy = std::make_unique<FakeProxy<I>>();
    QObject* meta = proxy->meta();
    return {std::move(proxy), meta, &typeid(I)};
}

// Interfaces with methods are made as their real proxies, without services.
template <class P, class I> MadeService makeProxy() {
    auto proxy = std::make_unique<P>(nullptr, nullptr, nullptr);
    QObject* meta = proxy->meta();
    return {std::unique_ptr<tovk::common::IService>(static_cast<I*>(proxy.release())), meta, &typeid(I)};
}
template <> MadeService make<IAuthenticationService>() {
    return makeProxy<zazure::remote::RemoteAuthenticationService, IAuthenticationService>();
}
template <> MadeService make<IEntitySignalService>() {
    return makeProxy<zazure::remote::RemoteEntitySignalService, IEntitySignalService>();
}
template <> MadeService make<ILifecycleService>() {
    return makeProxy<zazure::remote::RemoteLifecycleService, ILifecycleService>();
}

const std::map<QString, std::function<MadeService()>>& factories() {
#define ZAZURE_FAKE(I) {QStringLiteral(#I), &make<I>}
    static const std::map<QString, std::function<MadeService()>> all{
        ZAZURE_FAKE(IAccessControlAPIService),   ZAZURE_FAKE(IAdditionalAPIService),
        ZAZURE_FAKE(IAdvancedControlAPIService), ZAZURE_FAKE(IAttendanceAPIService),
        ZAZURE_FAKE(IAuthenticationService),     ZAZURE_FAKE(IBackgroundTaskService),
        ZAZURE_FAKE(IBenchmarkAPIService),       ZAZURE_FAKE(IDatabaseControlService),
        ZAZURE_FAKE(IEmailService),              ZAZURE_FAKE(IEntitySignalService),
        ZAZURE_FAKE(IFilterCacheAPIService),     ZAZURE_FAKE(IGetCardService),
        ZAZURE_FAKE(IHRAPIService),              ZAZURE_FAKE(ILifecycleService),
        ZAZURE_FAKE(IMobileAPIService),          ZAZURE_FAKE(IMonitorAPIService),
        ZAZURE_FAKE(IPersonalWebAPIService),     ZAZURE_FAKE(IResourceLockService),
        ZAZURE_FAKE(ISettingsAPIService),        ZAZURE_FAKE(ISettingsService),
        ZAZURE_FAKE(ITerminalAPIService),        ZAZURE_FAKE(IUploadAPIService),
        ZAZURE_FAKE(IUploadFileService),         ZAZURE_FAKE(IUsersAPIService),
        ZAZURE_FAKE(IVenueAdmissionWebAPIService),
    };
#undef ZAZURE_FAKE
    return all;
}

QStringList signalsOf(const QMetaObject* meta) {
    QStringList found;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            found << QString::fromLatin1(method.methodSignature());
    }
    return found;
}

// Takes the signals in the GUI thread; connected by signature, so a
// parameter type whose name Qt does not know would never arrive.
class Receiver : public QObject {
    Q_OBJECT

public:
    QThread* callThread = nullptr;
    int calls = 0;
    int acuId = 0;
    int uploadTranId = 0;
    ACUUploadStatus status;
    AutomatedReportTask report;
    ACUDiscoveryResponse discovered;
    QList<LoadedPluginCheck> plugins;
    QSet<int> traversals;
    zazure::db::SettingsDataKey key{};
    QVariant value;
    std::shared_ptr<zazure::db::WorktimeTerminal> terminal;
    std::shared_ptr<zazure::db::User> user;

public slots:
    void onUploadProgress(int id, int tranId, zazure::common::ACUUploadStatus s) {
        acuId = id;
        uploadTranId = tranId;
        status = s;
        called();
    }
    void onReportStarted(zazure::common::AutomatedReportTask task) {
        report = task;
        called();
    }
    void onAcuDiscovered(zazure::common::ACUDiscoveryResponse response) {
        discovered = response;
        called();
    }
    void onPluginsChanged(QList<zazure::common::LoadedPluginCheck> list) {
        plugins = list;
        called();
    }
    void onTraversalsUpdated(QSet<int> ids) {
        traversals = ids;
        called();
    }
    void onValueChanged(zazure::db::SettingsDataKey k, QVariant v) {
        key = k;
        value = v;
        called();
    }
    void onUserLoggedIn(std::shared_ptr<zazure::db::WorktimeTerminal> t,
                        std::shared_ptr<zazure::db::User> u) {
        terminal = t;
        user = u;
        called();
    }
    void onLocksChanged() { called(); }

private:
    void called() {
        callThread = QThread::currentThread();
        ++calls;
    }
};

class ModuleProbe : public IModuleProvider {
public:
    void operator()(sauce::Binder& binder) override {
        binder.bind<sauce::Named<int, svctag::ServiceProxy>>().toInstance(std::make_shared<int>(5));
    }
};

} // namespace

class TestServiceInterfaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerServiceSignalTypes(); }

    void serviceTypeIsTheInterface_data() {
        QTest::addColumn<QString>("interfaceName");
        QTest::newRow("email") << QStringLiteral("IEmailService");
        QTest::newRow("upload") << QStringLiteral("IUploadAPIService");
        QTest::newRow("background tasks") << QStringLiteral("IBackgroundTaskService");
    }
    void serviceTypeIsTheInterface() {
        QFETCH(QString, interfaceName);
        const MadeService made = factories().at(interfaceName)();
        tovk::common::IService* asRoot = made.service.get();
        QVERIFY(asRoot->getServiceType() == *made.interfaceType);
        QVERIFY(asRoot->getServiceType() != typeid(*asRoot));
        QVERIFY(asRoot->getServiceType() != typeid(tovk::common::IClientService));
        QVERIFY(asRoot->getServiceType() != typeid(void));
    }

    void metaIsStableAndOwnPerService() {
        FakeProxy<IUploadAPIService> first;
        FakeProxy<IUploadAPIService> second;
        FakeProxy<IEmailService> email;
        QVERIFY(first.meta() != nullptr);
        QCOMPARE(first.meta(), first.meta());
        QVERIFY(first.meta() != second.meta());
        QVERIFY(static_cast<QObject*>(first.meta()) != static_cast<QObject*>(email.meta()));
        // No Qt parent: the service alone owns it, in the thread that built it.
        QVERIFY(first.meta()->parent() == nullptr);
        QCOMPARE(first.meta()->thread(), QThread::currentThread());
    }

    void destroyingTheServiceDeletesTheMeta() {
        auto service = std::make_unique<FakeProxy<IBackgroundTaskService>>();
        QPointer<details::IBackgroundTaskServiceMeta> meta = service->meta();
        Receiver receiver;
        const QMetaObject::Connection connection =
            QObject::connect(meta.data(), &details::IBackgroundTaskServiceMeta::automatedReportStarted,
                             &receiver, &Receiver::onReportStarted);
        QSignalSpy destroyed(meta.data(), &QObject::destroyed);
        emit service->meta()->automatedReportStarted(AutomatedReportTask{"r1", "Daily"});
        QCOMPARE(receiver.calls, 1);

        service.reset();
        QVERIFY(meta.isNull());
        QCOMPARE(destroyed.count(), 1);
        QVERIFY(!connection);

        // A new service of the same interface reaches nobody connected before.
        FakeProxy<IBackgroundTaskService> next;
        emit next.meta()->automatedReportStarted(AutomatedReportTask{"r2", "Weekly"});
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(receiver.report.id_, QStringLiteral("r1"));
    }

    void metaLivesThroughTheProxyDestructor() {
        auto service = std::make_unique<ClosingLockService>();
        Receiver receiver;
        QObject::connect(service->meta(), &details::IResourceLockServiceMeta::locksChanged, &receiver,
                         &Receiver::onLocksChanged);
        service.reset();
        QCOMPARE(receiver.calls, 1);
    }

    void deletingThroughTheRoot() {
        std::unique_ptr<tovk::common::IService> service = std::make_unique<FakeProxy<ITerminalAPIService>>();
        QPointer<QObject> meta = static_cast<FakeProxy<ITerminalAPIService>*>(service.get())->meta();
        QVERIFY(!meta.isNull());
        service.reset();
        QVERIFY(meta.isNull());
    }

    void queuedAcrossThreads() {
        registerServiceSignalTypes(); // a second call changes nothing
        FakeProxy<IUploadAPIService> upload;
        FakeProxy<IBackgroundTaskService> tasks;
        FakeProxy<ISettingsAPIService> settingsApi;
        zazure::remote::RemoteAuthenticationService authentication(nullptr, nullptr, nullptr);
        FakeProxy<IAdvancedControlAPIService> advanced;
        FakeProxy<ISettingsService> settings;
        FakeProxy<ITerminalAPIService> terminals;
        Receiver receiver;
        QVERIFY(QObject::connect(upload.meta(), SIGNAL(uploadProgress(int, int, zazure::common::ACUUploadStatus)),
                                 &receiver, SLOT(onUploadProgress(int, int, zazure::common::ACUUploadStatus))));
        QVERIFY(QObject::connect(tasks.meta(), SIGNAL(automatedReportStarted(zazure::common::AutomatedReportTask)),
                                 &receiver, SLOT(onReportStarted(zazure::common::AutomatedReportTask))));
        QVERIFY(QObject::connect(settingsApi.meta(), SIGNAL(acuDiscovered(zazure::common::ACUDiscoveryResponse)),
                                 &receiver, SLOT(onAcuDiscovered(zazure::common::ACUDiscoveryResponse))));
        QVERIFY(QObject::connect(authentication.meta(),
                                 SIGNAL(loadedPluginsChanged(QList<zazure::common::LoadedPluginCheck>)), &receiver,
                                 SLOT(onPluginsChanged(QList<zazure::common::LoadedPluginCheck>))));
        QVERIFY(QObject::connect(advanced.meta(), SIGNAL(traversalsUpdated(QSet<int>)), &receiver,
                                 SLOT(onTraversalsUpdated(QSet<int>))));
        QVERIFY(QObject::connect(settings.meta(), SIGNAL(valueChanged(zazure::db::SettingsDataKey, QVariant)),
                                 &receiver, SLOT(onValueChanged(zazure::db::SettingsDataKey, QVariant))));
        QVERIFY(QObject::connect(
            terminals.meta(),
            SIGNAL(userLoggedIn(std::shared_ptr<zazure::db::WorktimeTerminal>, std::shared_ptr<zazure::db::User>)),
            &receiver,
            SLOT(onUserLoggedIn(std::shared_ptr<zazure::db::WorktimeTerminal>, std::shared_ptr<zazure::db::User>))));

        ACUUploadStatus status;
        status.message_ = QStringLiteral("Uploading doors");
        status.isEnded_ = true;
        status.warnings_ = QStringList{QStringLiteral("w1"), QStringLiteral("w2")};
        ACUDiscoveryResponse response;
        response.serial = QStringLiteral("SN-77");
        response.udpPort = 4001;
        response.ipAddress = QHostAddress(QStringLiteral("10.1.2.3"));
        LoadedPluginCheck plugin;
        plugin.id_ = QStringLiteral("maps");
        plugin.isServerSideOnly_ = true;
        const auto terminal = std::make_shared<zazure::db::WorktimeTerminal>();
        const auto user = std::make_shared<zazure::db::User>();
        const auto key = zazure::db::getAllSettingsDataKeyValues().value(1);

        std::unique_ptr<QThread> worker(QThread::create([&] {
            emit upload.meta()->uploadProgress(3, 11, status);
            emit tasks.meta()->automatedReportStarted(AutomatedReportTask{"7", "Monthly hours"});
            emit settingsApi.meta()->acuDiscovered(response);
            emit authentication.meta()->loadedPluginsChanged({plugin});
            emit advanced.meta()->traversalsUpdated(QSet<int>{4, 9});
            emit settings.meta()->valueChanged(key, QVariant(42));
            emit terminals.meta()->userLoggedIn(terminal, user);
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        // Queued, so nothing arrives before the GUI thread's loop runs.
        QCOMPARE(receiver.calls, 0);

        QTRY_COMPARE_WITH_TIMEOUT(receiver.calls, 7, 10000);
        QCOMPARE(receiver.callThread, QThread::currentThread());
        QCOMPARE(receiver.acuId, 3);
        QCOMPARE(receiver.uploadTranId, 11);
        QVERIFY(receiver.status == status);
        QCOMPARE(receiver.report.id_, QStringLiteral("7"));
        QCOMPARE(receiver.report.reportName_, QStringLiteral("Monthly hours"));
        QVERIFY(receiver.discovered == response);
        QCOMPARE(receiver.plugins.size(), 1);
        QVERIFY(receiver.plugins.front() == plugin);
        QCOMPARE(receiver.traversals, (QSet<int>{4, 9}));
        QVERIFY(receiver.key == key);
        QCOMPARE(receiver.value, QVariant(42));
        QVERIFY(receiver.terminal == terminal);
        QVERIFY(receiver.user == user);
    }

    void registrationIsIdempotent() {
        const int before = QMetaType::type("zazure::common::ACUUploadStatus");
        QVERIFY(before != QMetaType::UnknownType);
        registerServiceSignalTypes();
        QCOMPARE(QMetaType::type("zazure::common::ACUUploadStatus"), before);
    }

    void allInterfaces_data() {
        QTest::addColumn<QString>("interfaceName");
        QTest::addColumn<QStringList>("expectedSignals");
        const auto row = [](const char* name, QStringList expected) {
            QTest::newRow(name) << QString::fromLatin1(name) << expected;
        };
        row("IAccessControlAPIService", {});
        row("IAdditionalAPIService", {});
        row("IAdvancedControlAPIService",
            {"traversalsUpdated(QSet<int>)"});
        row("IAttendanceAPIService",
            {"assignWorktimeProfileDialogSaved()",
             "exportProgress(int)"});
        row("IAuthenticationService",
            {"loadedPluginsChanged(QList<zazure::common::LoadedPluginCheck>)"});
        row("IBackgroundTaskService",
            {"automatedReportEnded(zazure::common::AutomatedReportTask)",
             "automatedReportStarted(zazure::common::AutomatedReportTask)",
             "automatedReportsChanged(int)"});
        row("IBenchmarkAPIService", {});
        row("IDatabaseControlService",
            {"databaseConnectionError(QString)"});
        row("IEmailService", {});
        row("IEntitySignalService", {});
        row("IFilterCacheAPIService", {});
        row("IGetCardService", {});
        row("IHRAPIService", {});
        row("ILifecycleService",
            {"initializeDatabase()",
             "initializeServices()",
             "initializeACUCommunication()",
             "deinitializeDatabase()",
             "deinitializeServices()",
             "deinitializeACUCommunication()"});
        row("IMobileAPIService", {});
        row("IMonitorAPIService",
            {"eventsReceived(QList<int>,QList<int>,bool)",
             "collectingEventsChanged(int,int)",
             "disastersChanged()",
             "immediateUploadFailed()",
             "repositoryDataChanged()",
             "hasPendingChangesUpdated()",
             "dashboardNotificationsChanged()",
             "uploadDashboardWidgetDataChanged()",
             "lastUploadDashboardWidgetDataChanged()",
             "peopleInsideDashboardWidgetDataChanged()",
             "peopleOutsideDashboardWidgetDataChanged()"});
        row("IPersonalWebAPIService", {});
        row("IResourceLockService",
            {"locksChanged()"});
        row("ISettingsAPIService",
            {"acuDiscovered(zazure::common::ACUDiscoveryResponse)",
             "discoveryPercentChanged(float)",
             "acuInitializationStatus(int,float)",
             "acuInitializationEnded(int,bool)",
             "acuFirmwareUpgradeStatus(int,float)",
             "acuFirmwareUpgradeEnded(int,bool)",
             "dateTimeSet(int)",
             "passwordSet(int)",
             "listeningSocketsChanged()",
             "serverSocketErrorChanged()",
             "migrationFinished()"});
        row("ISettingsService",
            {"valueChanged(zazure::db::SettingsDataKey,QVariant)"});
        row("ITerminalAPIService",
            {"terminalDiscovered(std::shared_ptr<zazure::db::WorktimeTerminal>)",
             "discoveryPercentChanged(float)",
             "terminalInitializationStatus(int,float)",
             "terminalInitializationEnded(int,bool)",
             "terminalFirmwareUpgradeStatus(int,float)",
             "terminalFirmwareUpgradeEnded(int,bool)",
             "dateTimeSet(int)",
             "passwordSet(int)",
             "eventsReceived(QList<int>,QList<int>)",
             "userLoggedIn(std::shared_ptr<zazure::db::WorktimeTerminal>,std::shared_ptr<zazure::db::User>)",
             "listeningSocketsChanged()",
             "serverSocketErrorChanged()"});
        row("IUploadAPIService",
            {"uploadQueued(zazure::db::UploadLogMethod,QList<int>)",
             "uploadStarted(zazure::db::UploadLogMethod,int)",
             "uploadProgress(int,int,zazure::common::ACUUploadStatus)",
             "uploadSuccess(int,int,QStringList)",
             "uploadFailure(int,int,QString,QStringList)",
             "uploadFinished(zazure::db::UploadLogMethod,int,bool)"});
        row("IUploadFileService", {});
        row("IUsersAPIService", {});
        row("IVenueAdmissionWebAPIService", {});    }
    void allInterfaces() {
        QFETCH(QString, interfaceName);
        QFETCH(QStringList, expectedSignals);
        QVERIFY(factories().count(interfaceName) == 1);
        const MadeService made = factories().at(interfaceName)();

        QCOMPARE(demangled(made.service->getServiceType()), QStringLiteral("zazure::common::") + interfaceName);

        const QMetaObject* meta = made.meta->metaObject();
        QCOMPARE(QString::fromLatin1(meta->className()),
                 QStringLiteral("zazure::common::details::") + interfaceName + QStringLiteral("Meta"));
        QCOMPARE(meta->superClass(), &QObject::staticMetaObject);

        const QStringList found = signalsOf(meta);
        QCOMPARE(found.size(), expectedSignals.size());
        QCOMPARE(found, expectedSignals);

        // Every parameter type is known to Qt by the name moc recorded.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            for (const QByteArray& type : method.parameterTypes())
                QVERIFY2(QMetaType::type(type.constData()) != QMetaType::UnknownType, type.constData());
        }
    }

    void everyInterfaceIsInTheTable() { QCOMPARE(factories().size(), std::size_t(25)); }

    void moduleSlots() {
        QVERIFY(!ModuleProviders::remoteModuleProvider);
        QVERIFY(!ModuleProviders::apiProxyModuleProvider);
        QVERIFY(!ModuleProviders::controlProxyModuleProvider);
        QVERIFY(!ModuleProviders::miscProxyModuleProvider);
        QVERIFY(!ModuleProviders::persistenceProxyModuleProvider);

        ModuleProviders::miscProxyModuleProvider = std::make_shared<ModuleProbe>();
        sauce::Modules modules;
        modules.add([](sauce::Binder& binder) { (*ModuleProviders::miscProxyModuleProvider)(binder); });
        const auto injector = modules.createInjector();
        using TaggedInt = sauce::Named<int, svctag::ServiceProxy>;
        QCOMPARE(*injector->get<TaggedInt>(), 5);
        ModuleProviders::miscProxyModuleProvider.reset();
        QVERIFY(!ModuleProviders::remoteModuleProvider);
    }
};

QTEST_GUILESS_MAIN(TestServiceInterfaces)
#include "tst_service_interfaces.moc"
