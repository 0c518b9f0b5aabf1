// The remote layer's injector modules: every service interface resolves
// under the proxy tag to its one proxy, built from the shared task service,
// server-control service and push-channel client.

#include "ProxyInjector.h"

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
#include "zazure_remote_common/SignalClient.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <vector>

using namespace zazure::common;
using zazure::remote::RemoteServiceBase;
using zazure::remote::SignalClient;
using zazure::test::ProxyParts;
using zazure::test::proxyOf;

namespace {

struct Resolved {
    const void* interface = nullptr;
    RemoteServiceBase* proxy = nullptr;
    bool typedAsInterface = false;
    QObject* meta = nullptr;
};

template <class I> Resolved resolve(sauce::Injector& injector) {
    const auto service = proxyOf<I>(injector);
    return {service.get(), dynamic_cast<RemoteServiceBase*>(service.get()),
            service->getServiceType() == typeid(I), service->meta()};
}

struct ProxyRow {
    const char* module;
    const char* proxyClass;
    const char* wireName;
    std::function<Resolved(sauce::Injector&)> resolve;
};

const std::vector<ProxyRow>& proxyRows() {
    static const std::vector<ProxyRow> rows{
        {"persistence", "zazure::remote::RemoteEntitySignalService", "EntitySignalService", &resolve<IEntitySignalService>},
        {"control", "zazure::remote::RemoteDatabaseControlService", "DatabaseControlService", &resolve<IDatabaseControlService>},
        {"misc", "zazure::remote::RemoteAuthenticationService", "AuthenticationService", &resolve<IAuthenticationService>},
        {"misc", "zazure::remote::RemoteBackgroundTaskService", "BackgroundTaskService", &resolve<IBackgroundTaskService>},
        {"misc", "zazure::remote::RemoteEmailService", "EmailService", &resolve<IEmailService>},
        {"misc", "zazure::remote::RemoteGetCardService", "GetCardService", &resolve<IGetCardService>},
        {"misc", "zazure::remote::RemoteLifecycleService", "LifecycleService", &resolve<ILifecycleService>},
        {"misc", "zazure::remote::RemoteResourceLockService", "ResourceLockService", &resolve<IResourceLockService>},
        {"misc", "zazure::remote::RemoteSettingsService", "SettingsService", &resolve<ISettingsService>},
        {"misc", "zazure::remote::RemoteUploadFileService", "UploadFileService", &resolve<IUploadFileService>},
        {"api", "zazure::remote::RemoteAccessControlAPIService", "AccessControlAPIService", &resolve<IAccessControlAPIService>},
        {"api", "zazure::remote::RemoteAdditionalAPIService", "AdditionalAPIService", &resolve<IAdditionalAPIService>},
        {"api", "zazure::remote::RemoteAdvancedControlAPIService", "AdvancedControlAPIService", &resolve<IAdvancedControlAPIService>},
        {"api", "zazure::remote::RemoteAttendanceAPIService", "AttendanceAPIService", &resolve<IAttendanceAPIService>},
        {"api", "zazure::remote::RemoteBenchmarkAPIService", "BenchmarkAPIService", &resolve<IBenchmarkAPIService>},
        {"api", "zazure::remote::RemoteFilterCacheAPIService", "FilterCacheAPIService", &resolve<IFilterCacheAPIService>},
        {"api", "zazure::remote::RemoteHRAPIService", "HRAPIService", &resolve<IHRAPIService>},
        {"api", "zazure::remote::RemoteMobileAPIService", "MobileAPIService", &resolve<IMobileAPIService>},
        {"api", "zazure::remote::RemoteMonitorAPIService", "MonitorAPIService", &resolve<IMonitorAPIService>},
        {"api", "zazure::remote::RemotePersonalWebAPIService", "PersonalWebAPIService", &resolve<IPersonalWebAPIService>},
        {"api", "zazure::remote::RemoteSettingsAPIService", "SettingsAPIService", &resolve<ISettingsAPIService>},
        {"api", "zazure::remote::RemoteTerminalAPIService", "TerminalAPIService", &resolve<ITerminalAPIService>},
        {"api", "zazure::remote::RemoteUploadAPIService", "UploadAPIService", &resolve<IUploadAPIService>},
        {"api", "zazure::remote::RemoteUsersAPIService", "UsersAPIService", &resolve<IUsersAPIService>},
        {"api", "zazure::remote::RemoteVenueAdmissionWebAPIService", "VenueAdmissionWebAPIService", &resolve<IVenueAdmissionWebAPIService>},
    };
    return rows;
}

int bindingsOf(const std::shared_ptr<IModuleProvider>& module) {
    sauce::Binder binder;
    (*module)(binder);
    return static_cast<int>(binder.bindings().size());
}

} // namespace

class ProxyModulesTest : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<sauce::Injector> m_injector;

private slots:
    void initTestCase() {
        m_tasks = zazure::test::makeTaskService(2);
        m_injector = zazure::test::makeProxyInjector(m_tasks);
    }

    void cleanupTestCase() {
        m_injector.reset();
        m_tasks.reset();
    }

    void everyInterfaceResolvesToItsProxy_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < static_cast<int>(proxyRows().size()); ++i)
            QTest::newRow(proxyRows()[i].wireName) << i;
    }
    void everyInterfaceResolvesToItsProxy() {
        QFETCH(int, row);
        const ProxyRow& expected = proxyRows()[row];
        const Resolved first = expected.resolve(*m_injector);
        QVERIFY(first.proxy);
        QCOMPARE(first.proxy->metaObject()->className(), expected.proxyClass);
        QCOMPARE(first.proxy->getServiceName(), QString::fromLatin1(expected.wireName));
        QVERIFY(first.typedAsInterface);
        QVERIFY(first.meta);
        QVERIFY(first.meta != static_cast<QObject*>(first.proxy));

        // A singleton: the same object every time.
        const Resolved second = expected.resolve(*m_injector);
        QCOMPARE(second.interface, first.interface);

        // The three services every proxy shares.
        QCOMPARE(ProxyParts::signalClientOf(*first.proxy).get(), m_injector->get<SignalClient>().get());
        QCOMPARE(ProxyParts::taskServiceOf(*first.proxy).get(), m_tasks.get());
        QCOMPARE(ProxyParts::serverControlOf(*first.proxy).get(),
                 m_injector->get<ServerControlService>().get());
    }

    void modulesHoldTheirBindings() {
        using zazure::common::ModuleProviders;
        zazure::remote::initializeModuleProviders();
        QCOMPARE(bindingsOf(ModuleProviders::remoteModuleProvider), 1);
        QCOMPARE(bindingsOf(ModuleProviders::persistenceProxyModuleProvider), 1);
        QCOMPARE(bindingsOf(ModuleProviders::controlProxyModuleProvider), 1);
        QCOMPARE(bindingsOf(ModuleProviders::miscProxyModuleProvider), 8);
        QCOMPARE(bindingsOf(ModuleProviders::apiProxyModuleProvider), 15);
        // The one push-channel client is a plain QObject without parent.
        const auto client = m_injector->get<SignalClient>();
        QVERIFY(client);
        QVERIFY(!client->parent());
        QCOMPARE(m_injector->get<SignalClient>().get(), client.get());
    }

    void eagerCreationBuildsEverySingleton() {
        auto injector = zazure::test::makeProxyInjector(m_tasks);
        injector->eagerlyInject<sauce::SingletonScope>();
        std::vector<const void*> seen;
        for (const auto& row : proxyRows())
            seen.push_back(row.resolve(*injector).interface);
        std::sort(seen.begin(), seen.end());
        QVERIFY(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
        QCOMPARE(static_cast<int>(seen.size()), 25);
    }

    void initializingAgainReplacesEveryModule() {
        using zazure::common::ModuleProviders;
        zazure::remote::initializeModuleProviders();
        std::vector<std::weak_ptr<IModuleProvider>> before{
            ModuleProviders::remoteModuleProvider, ModuleProviders::apiProxyModuleProvider,
            ModuleProviders::controlProxyModuleProvider, ModuleProviders::miscProxyModuleProvider,
            ModuleProviders::persistenceProxyModuleProvider};
        zazure::remote::initializeModuleProviders();
        for (const auto& old : before)
            QVERIFY(old.expired());
        QVERIFY(dynamic_cast<zazure::remote::RemoteModuleProvider*>(ModuleProviders::remoteModuleProvider.get()));
        QVERIFY(dynamic_cast<zazure::remote::APIProxyModuleProvider*>(ModuleProviders::apiProxyModuleProvider.get()));
        QVERIFY(dynamic_cast<zazure::remote::ControlProxyModuleProvider*>(ModuleProviders::controlProxyModuleProvider.get()));
        QVERIFY(dynamic_cast<zazure::remote::MiscProxyModuleProvider*>(ModuleProviders::miscProxyModuleProvider.get()));
        QVERIFY(dynamic_cast<zazure::remote::PersistenceProxyModuleProvider*>(ModuleProviders::persistenceProxyModuleProvider.get()));
        QCOMPARE(ModuleProviders::remoteModuleProvider.use_count(), 1L);
        // An injector built from the slots now binds every key once.
        QVERIFY(zazure::test::makeProxyInjector(m_tasks));
    }

    void missingBindingsFailWithTheUnboundError() {
        zazure::remote::initializeModuleProviders();
        auto bare = zazure::test::remoteModules().createInjector();
        QVERIFY(bare->get<SignalClient>());
        QVERIFY_EXCEPTION_THROWN(proxyOf<IEmailService>(*bare), sauce::UnboundException);

        auto controlOnly = zazure::test::remoteModules()
                               .add([](sauce::Binder& binder) {
                                   binder.bind<ServerControlService>()
                                       .in<sauce::SingletonScope>()
                                       .to<ServerControlService()>();
                               })
                               .createInjector();
        QVERIFY_EXCEPTION_THROWN(proxyOf<IEmailService>(*controlOnly),
                                 sauce::UnboundExceptionFor<tovk::common::AsyncTaskService>);

        auto tasksOnly = zazure::test::remoteModules()
                             .add([this](sauce::Binder& binder) {
                                 binder.bind<tovk::common::AsyncTaskService>().toInstance(m_tasks);
                             })
                             .createInjector();
        QVERIFY_EXCEPTION_THROWN(proxyOf<IMonitorAPIService>(*tasksOnly),
                                 sauce::UnboundExceptionFor<ServerControlService>);
        QVERIFY_EXCEPTION_THROWN(tasksOnly->eagerlyInject<sauce::SingletonScope>(),
                                 sauce::UnboundExceptionFor<ServerControlService>);

        // Only the proxy tag finds the proxies.
        QVERIFY_EXCEPTION_THROWN(m_injector->get<IEmailService>(), sauce::UnboundExceptionFor<IEmailService>);
    }
};

QTEST_GUILESS_MAIN(ProxyModulesTest)
#include "tst_proxy_modules.moc"
