#include <sauce/sauce.h>

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

struct ProxyTag {};

struct IClock {
    virtual ~IClock() = default;
    virtual int now() const = 0;
};
struct FixedClock : IClock {
    int now() const override { return 7; }
};

struct ILog {
    virtual ~ILog() = default;
};
struct Log : ILog {
    explicit Log(std::shared_ptr<IClock> c) : clock(std::move(c)) {}
    std::shared_ptr<IClock> clock;
};

// Depends on the tagged clock and the plain log.
struct IService {
    virtual ~IService() = default;
};
struct Service : IService {
    Service(std::shared_ptr<IClock> c, std::shared_ptr<ILog> l) : clock(std::move(c)), log(std::move(l)) {}
    std::shared_ptr<IClock> clock;
    std::shared_ptr<ILog> log;
};

std::atomic<int> windowsAlive{0};
std::atomic<int> windowsDisposed{0};

struct IWindow {
    virtual ~IWindow() = default;
};
struct Window : IWindow {
    Window() { ++windowsAlive; }
    ~Window() override { --windowsAlive; }
};
struct WindowProvider : sauce::AbstractProvider<IWindow> {
    explicit WindowProvider(std::shared_ptr<ILog> l) : log(std::move(l)) {}
    IWindow* provide() override { return new Window; }
    void dispose(IWindow* window) override {
        ++windowsDisposed;
        delete window;
    }
    std::shared_ptr<ILog> log;
};

// The same concrete clock twice and the tagged interface, each spelled
// another way in the binding.
struct ClockUser {
    ClockUser(std::shared_ptr<FixedClock> p, std::shared_ptr<FixedClock> s, std::shared_ptr<IClock> t)
        : plain(std::move(p)), shared(std::move(s)), tagged(std::move(t)) {}
    std::shared_ptr<FixedClock> plain;
    std::shared_ptr<FixedClock> shared;
    std::shared_ptr<IClock> tagged;
};

// A -> B -> A
struct IA {
    virtual ~IA() = default;
};
struct IB {
    virtual ~IB() = default;
};
struct A : IA {
    explicit A(std::shared_ptr<IB>) {}
};
struct B : IB {
    explicit B(std::shared_ptr<IA>) {}
};

void wiring(sauce::Binder& binder) {
    binder.bind<IClock>().in<sauce::SingletonScope>().to<FixedClock()>();
    binder.bind<IClock>().named<ProxyTag>().in<sauce::SingletonScope>().to<FixedClock()>();
    binder.bind<ILog>().in<sauce::SingletonScope>().to<Log(std::shared_ptr<IClock>)>();
    binder.bind<IService>().named<ProxyTag>().in<sauce::SingletonScope>().to<Service(sauce::Named<IClock, ProxyTag>, std::shared_ptr<ILog>)>();
    binder.bind<IWindow>().in<sauce::SessionScope>().toProvider<WindowProvider(std::shared_ptr<ILog>)>();
}

} // namespace

class TestSauce : public QObject {
    Q_OBJECT

private slots:
    void singletonsAreSharedAndTagsKeptApart() {
        auto injector = sauce::Modules().add(&wiring).createInjector();
        auto first = injector->get<sauce::Named<IService, ProxyTag>>();
        std::shared_ptr<IService> second;
        injector->inject<sauce::Named<IService, ProxyTag>>(second, sauce::unnamed());
        QVERIFY(first);
        QCOMPARE(first.get(), second.get());
        auto service = std::static_pointer_cast<Service>(first);
        QVERIFY(service->clock != injector->get<IClock>()); // tagged key, other instance
        QCOMPARE(service->log.get(), injector->get<ILog>().get());
        QCOMPARE(std::static_pointer_cast<Log>(service->log)->clock.get(), injector->get<IClock>().get());
    }

    void dependencySpellingsNameOneKey() {
        auto injector = sauce::Modules()
                            .add([](sauce::Binder& b) {
                                b.bind<FixedClock>().in<sauce::SingletonScope>().to<FixedClock()>();
                                b.bind<IClock>().named<ProxyTag>().in<sauce::SingletonScope>().to<FixedClock()>();
                                b.bind<ClockUser>().to<ClockUser(FixedClock, std::shared_ptr<FixedClock>,
                                                                 std::shared_ptr<sauce::Named<IClock, ProxyTag>>)>();
                            })
                            .createInjector();
        auto user = injector->get<ClockUser>();
        QVERIFY(user->plain);
        QCOMPARE(user->plain.get(), injector->get<FixedClock>().get());
        QCOMPARE(user->shared.get(), user->plain.get());
        const auto tagged = injector->get<sauce::Named<IClock, ProxyTag>>();
        QCOMPARE(user->tagged.get(), tagged.get());
        QVERIFY(user->tagged.get() != user->plain.get());
    }

    void unboundKeysAndNames() {
        auto injector = sauce::Modules().add(&wiring).createInjector();
        QVERIFY_EXCEPTION_THROWN(injector->get<IService>(), sauce::UnboundExceptionFor<IService>);
        QVERIFY_EXCEPTION_THROWN(injector->get<IClock>("other"), sauce::UnboundException);
        // A dependency without a binding fails the request that needs it.
        auto partial = sauce::Modules()
                           .add([](sauce::Binder& b) { b.bind<ILog>().in<sauce::SingletonScope>().to<Log(std::shared_ptr<IClock>)>(); })
                           .createInjector();
        QVERIFY_EXCEPTION_THROWN(partial->get<ILog>(), sauce::UnboundExceptionFor<IClock>);
    }

    void circularDependencyIsReported() {
        auto injector = sauce::Modules()
                            .add([](sauce::Binder& b) {
                                b.bind<IA>().to<A(std::shared_ptr<IB>)>();
                                b.bind<IB>().to<B(std::shared_ptr<IA>)>();
                            })
                            .createInjector();
        QVERIFY_EXCEPTION_THROWN(injector->get<IA>(), sauce::CircularDependencyExceptionFor<IA>);
        // The failed attempt leaves nothing behind: the same error again.
        QVERIFY_EXCEPTION_THROWN(injector->get<IB>(), sauce::CircularDependencyExceptionFor<IB>);
    }

    void sessionScopeEnterAndExit() {
        windowsAlive = 0;
        windowsDisposed = 0;
        auto injector = sauce::Modules().add(&wiring).createInjector();
        QVERIFY_EXCEPTION_THROWN(injector->get<IWindow>(), sauce::OutOfScopeException);

        injector->enter<sauce::SessionScope>();
        auto first = injector->get<IWindow>();
        QCOMPARE(injector->get<IWindow>().get(), first.get());
        injector->exit<sauce::SessionScope>();
        QCOMPARE(windowsDisposed.load(), 0); // still held here
        first.reset();
        QCOMPARE(windowsDisposed.load(), 1);

        injector->enter<sauce::SessionScope>();
        auto second = injector->get<IWindow>();
        QVERIFY(second);
        second.reset();
        injector->exit<sauce::SessionScope>();
        QCOMPARE(windowsDisposed.load(), 2);
        QCOMPARE(windowsAlive.load(), 0);
    }

    void eagerSingletonsAndBindingOnce() {
        auto injector = sauce::Modules().add(&wiring).createInjector();
        injector->eagerlyInject<sauce::SingletonScope>();
        QVERIFY(injector->get<IClock>());
        QVERIFY_EXCEPTION_THROWN(sauce::Modules().add(&wiring).add(&wiring).createInjector(), sauce::Exception);
    }

    void concurrentRequestsShareOneSingleton() {
        auto injector = sauce::Modules().add(&wiring).createInjector();
        std::vector<std::thread> threads;
        std::vector<IService*> seen(8, nullptr);
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&, i] { seen[i] = injector->get<sauce::Named<IService, ProxyTag>>().get(); });
        for (auto& t : threads)
            t.join();
        for (auto* s : seen)
            QCOMPARE(s, seen.front());
    }
};

QTEST_APPLESS_MAIN(TestSauce)
#include "tst_sauce.moc"
