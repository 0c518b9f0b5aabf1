// The injector access: which key a type is asked under, singletons, the
// session scope with its main window, foreign injectors and the module
// composition of the program.

#include "app/ClientModuleProvider.h"
#include "app/MainWindowZazure.h"
#include "async/AsyncFunction.h"
#include "remote/ModuleProviders.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/IFilterCacheClientService.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/ModuleProviders.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/ForeignInjectorRegistry.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/IDatabaseControlService.h"
#include "zazure_common/services/ILifecycleService.h"
#include "zazure_common/services/IMonitorAPIService.h"

#include <QPointer>
#include <QtTest>

#include <typeindex>

using namespace zazure::client;
using zazure::common::ILifecycleService;
using zazure::common::svctag::ServiceProxy;

namespace {

// A client service with nothing behind it.
class FakeLifecycleService : public ILifecycleService {
public:
    explicit FakeLifecycleService(std::shared_ptr<tovk::common::AsyncTaskService> tasks)
        : m_tasks(std::move(tasks)) {}
    std::shared_ptr<tovk::common::AsyncTask> initialize() override { return m_tasks->createNoOpTask(); }
    std::shared_ptr<tovk::common::AsyncTask> authenticateSignalSockets() override {
        return m_tasks->createNoOpTask();
    }
    std::shared_ptr<tovk::common::AsyncTask> reconnectSignalSockets() override {
        return m_tasks->createNoOpTask();
    }
    std::shared_ptr<tovk::common::AsyncTask> deinitialize() override { return m_tasks->createNoOpTask(); }

private:
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
};

std::shared_ptr<sauce::Injector> injectorOf(std::vector<sauce::Module> modules) {
    return std::make_shared<sauce::Injector>(modules);
}

void bindTasks(sauce::Binder& binder) {
    binder.bind<tovk::common::AsyncTaskService>()
        .in<sauce::SingletonScope>()
        .to<tovk::common::AsyncTaskService()>();
}

} // namespace

class InjectorHelperTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        InjectorHelper::resetInstance();
        zazure::common::ForeignInjectorRegistry::unregisterForeignInjector(
            std::type_index(typeid(ILifecycleService)));
    }

    void clientServiceIsAskedUnderTheProxyKey() {
        auto helper = InjectorHelper::getInstance([] {
            return injectorOf({bindTasks, [](sauce::Binder& binder) {
                                   binder.bind<ILifecycleService>()
                                       .named<ServiceProxy>()
                                       .in<sauce::SingletonScope>()
                                       .to<FakeLifecycleService(tovk::common::AsyncTaskService)>();
                               }});
        });
        const auto first = helper->inject<ILifecycleService>();
        QVERIFY(first);
        QVERIFY(dynamic_cast<FakeLifecycleService*>(first.get()));
        QCOMPARE(helper->inject<ILifecycleService>().get(), first.get());
        // The task service is no client service: its own key.
        QCOMPARE(helper->inject<tovk::common::AsyncTaskService>().get(),
                 helper->inject<tovk::common::AsyncTaskService>().get());
    }

    void bindingWithoutTheProxyTagIsNotUsed() {
        auto helper = InjectorHelper::getInstance([] {
            return injectorOf({bindTasks, [](sauce::Binder& binder) {
                                   binder.bind<ILifecycleService>()
                                       .in<sauce::SingletonScope>()
                                       .to<FakeLifecycleService(tovk::common::AsyncTaskService)>();
                               }});
        });
        QVERIFY_EXCEPTION_THROWN(helper->inject<ILifecycleService>(), sauce::UnboundException);
    }

    void bindingUnderAnotherNameIsNotUsed() {
        auto helper = InjectorHelper::getInstance([] {
            return injectorOf({[](sauce::Binder& binder) {
                binder.bind<zazure::common::ServerControlService>()
                    .naming("other")
                    .in<sauce::SingletonScope>()
                    .to<zazure::common::ServerControlService()>();
            }});
        });
        QVERIFY_EXCEPTION_THROWN(helper->inject<zazure::common::ServerControlService>(),
                                 sauce::UnboundException);
    }

    void unboundTypeRaisesTheInjectorsError() {
        auto helper = InjectorHelper::getInstance([] { return injectorOf({}); });
        QVERIFY_EXCEPTION_THROWN(helper->inject<core::IClientHookRegistry>(),
                                 sauce::UnboundException);
    }

    void foreignInjectorIsUsedAloneAlsoWhenItFails() {
        auto helper = InjectorHelper::getInstance([] {
            return injectorOf({bindTasks, [](sauce::Binder& binder) {
                                   binder.bind<ILifecycleService>()
                                       .named<ServiceProxy>()
                                       .in<sauce::SingletonScope>()
                                       .to<FakeLifecycleService(tovk::common::AsyncTaskService)>();
                               }});
        });
        const auto own = helper->inject<ILifecycleService>();
        auto foreign = injectorOf({bindTasks, [](sauce::Binder& binder) {
                                       binder.bind<ILifecycleService>()
                                           .named<ServiceProxy>()
                                           .in<sauce::SingletonScope>()
                                           .to<FakeLifecycleService(tovk::common::AsyncTaskService)>();
                                   }});
        zazure::common::ForeignInjectorRegistry::registerForeignInjector(
            std::type_index(typeid(ILifecycleService)), foreign);
        const auto fromForeign = helper->inject<ILifecycleService>();
        QVERIFY(fromForeign.get() != own.get());
        using ProxyKey = sauce::Named<ILifecycleService, ServiceProxy>;
        QCOMPARE(fromForeign.get(), foreign->get<ProxyKey>().get());

        // A foreign injector that cannot serve the type is not backed up by the own one.
        zazure::common::ForeignInjectorRegistry::registerForeignInjector(
            std::type_index(typeid(ILifecycleService)), injectorOf({}));
        QVERIFY_EXCEPTION_THROWN(helper->inject<ILifecycleService>(), sauce::UnboundException);
    }

    // The program's modules: the remote layer's, the client's and the core's.
    void programModulesServeTheApplicationsServices() {
        zazure::remote::initializeModuleProviders();
        initializeModuleProviders();
        auto helper = InjectorHelper::getInstance();
        QVERIFY(helper->inject<zazure::common::IDatabaseControlService>());
        QVERIFY(helper->inject<ILifecycleService>());
        QVERIFY(helper->inject<zazure::common::IAuthenticationService>());
        QVERIFY(helper->inject<core::IStylesheetLoader>());
        QVERIFY(helper->inject<core::ClientPluginLoader>());
        QVERIFY(helper->inject<core::IClientHookRegistry>());
        const auto control = helper->inject<zazure::common::ServerControlService>();
        QCOMPARE(helper->inject<zazure::common::ServerControlService>().get(), control.get());
        helper->eagerlyInjectSingletonScopeServices();
        QCOMPARE(helper->inject<zazure::common::ServerControlService>().get(), control.get());
        // Session services need a session.
        QVERIFY_EXCEPTION_THROWN(helper->inject<core::IAuthContext>(), sauce::OutOfScopeException);
    }

    void sessionScopeMakesAndDisposesTheMainWindow() {
        zazure::remote::initializeModuleProviders();
        initializeModuleProviders();
        auto helper = InjectorHelper::getInstance();

        helper->enterSessionScope();
        QVERIFY(helper->isInSession());
        auto window = helper->inject<core::IMainWindow>();
        QVERIFY(window);
        QPointer<MainWindowZazure> first(dynamic_cast<MainWindowZazure*>(window.get()));
        QVERIFY(first);
        QCOMPARE(helper->inject<core::IMainWindow>().get(), window.get());
        // The window's session services are the session's.
        QCOMPARE(first->authContext().get(), helper->inject<core::IAuthContext>().get());
        QVERIFY(!first->mustChangePassword());

        helper->exitScope();
        QVERIFY(!helper->isInSession());
        QVERIFY(first); // still referenced here
        window.reset();
        // Deleted by the event loop, not at once.
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000);

        helper->enterSessionScope();
        auto second = helper->inject<core::IMainWindow>();
        QVERIFY(second);
        QPointer<MainWindowZazure> secondWindow(dynamic_cast<MainWindowZazure*>(second.get()));
        helper->exitScope();
        second.reset();
        QTRY_VERIFY_WITH_TIMEOUT(secondWindow.isNull(), 5000);
    }

    void resetReleasesTheInjector() {
        std::weak_ptr<sauce::Injector> weak;
        {
            auto helper = InjectorHelper::getInstance([] { return injectorOf({bindTasks}); });
            weak = helper->getInjector();
        }
        QVERIFY(!weak.expired());
        InjectorHelper::resetInstance();
        QVERIFY(weak.expired());
        auto again = InjectorHelper::getInstance([] { return injectorOf({bindTasks}); });
        QVERIFY(again->getInjector());
    }

    void authContextPrivileges_data() {
        QTest::addColumn<QString>("privilege");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("administrators");
        QTest::addColumn<bool>("expected");
        QTest::newRow("held at full, full asked") << "DOORS" << 2 << false << true;
        QTest::newRow("held at full, restricted asked") << "DOORS" << 1 << false << true;
        QTest::newRow("held restricted, full asked") << "USERS" << 2 << false << false;
        QTest::newRow("held restricted, restricted asked") << "USERS" << 1 << false << true;
        QTest::newRow("not held") << "REPORTS" << 1 << false << false;
        QTest::newRow("nothing asked") << "REPORTS" << 0 << false << true;
        QTest::newRow("administrators hold all") << "REPORTS" << 2 << true << true;
    }

    void authContextPrivileges() {
        QFETCH(QString, privilege);
        QFETCH(int, level);
        QFETCH(bool, administrators);
        QFETCH(bool, expected);
        using zazure::db::AdminPrivilegeAccessLevel;
        core::AuthContext context(nullptr);
        context.setSessionIdentity(QStringLiteral("token"), QStringLiteral("alice"), 3,
                                   QStringLiteral("Operators"), QStringLiteral("Alice A"),
                                   QStringLiteral("ext"), QStringLiteral("ldap"), 7,
                                   QStringLiteral("Acme"));
        zazure::common::PrivilegeSet set;
        set.privileges[zazure::common::Privilege(QStringLiteral("DOORS"))] =
            AdminPrivilegeAccessLevel::FullControl;
        set.privileges[zazure::common::Privilege(QStringLiteral("USERS"))] =
            AdminPrivilegeAccessLevel::Restricted;
        set.administratorGroup = administrators;
        context.setPrivileges(set);
        QCOMPARE(context.hasPrivilege(privilege, static_cast<AdminPrivilegeAccessLevel>(level)),
                 expected);
        QCOMPARE(context.getCompanyId(), 7);
        QCOMPARE(context.getCallerContext().user, QStringLiteral("alice"));

        // A new identity never keeps the previous operator's rights.
        context.setSessionIdentity(QStringLiteral("other"), QStringLiteral("bob"), 1, {}, {}, {},
                                   {}, 8, {});
        QCOMPARE(context.hasPrivilege(privilege, static_cast<AdminPrivilegeAccessLevel>(level)),
                 level == 0);
    }
};

QTEST_MAIN(InjectorHelperTest)
#include "tst_injector_helper.moc"
