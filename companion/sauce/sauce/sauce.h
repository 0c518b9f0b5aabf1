#pragma once

// A small dependency-injection container. Modules add bindings to a Binder;
// the Injector made from them builds each requested service from its
// dependencies, keeps singletons for its own lifetime and session-scoped
// services until the session scope is left.
//
//   bind<IService>().named<Tag>().in<SingletonScope>()
//       .to<Impl(std::shared_ptr<IDepA>, Named<IDepB, Tag>)>();
//   bind<IWindow>().in<SessionScope>().toProvider<WindowProvider(std::shared_ptr<IDepA>)>();
//
// Keys are a type and a tag (Named<T, Tag>; a plain T means Named<T, Unnamed>)
// plus a binding name ("unnamed" unless given).
//
// A dependency in Impl(Deps...) is spelled as its key or as the
// std::shared_ptr<T> it arrives as; both name the key T. Abstract interfaces
// must take the std::shared_ptr form: a function type may not take an
// abstract class by value, which clang rejects where gcc lets it pass.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace sauce {

struct Unnamed {};

template <class T, class Name> struct Named {};

inline std::string unnamed() { return "unnamed"; }

// No scope: a new instance at every request.
struct NoScope {};
// One instance per injector.
struct SingletonScope {};
// One instance per entered session; dropped when the session is left.
struct SessionScope {};

namespace detail {

template <class K> struct KeyTraits {
    using Interface = K;
    using Name = Unnamed;
};
template <class T, class N> struct KeyTraits<Named<T, N>> {
    using Interface = T;
    using Name = N;
};

template <class K> using InterfaceOf = typename KeyTraits<K>::Interface;
template <class K>
using NormalKey = Named<typename KeyTraits<K>::Interface, typename KeyTraits<K>::Name>;

template <class T> std::string typeName() { return typeid(T).name(); }

template <class D> struct DependencyKey {
    using Type = D;
};
template <class T> struct DependencyKey<std::shared_ptr<T>> {
    using Type = T;
};
template <class D> using DependencyKeyOf = typename DependencyKey<D>::Type;

// Only a complete class can be known to be abstract; a class that is merely
// declared is a valid parameter type for every compiler.
template <class T, class = void> struct KnownAbstract : std::false_type {};
template <class T>
struct KnownAbstract<T, std::void_t<decltype(sizeof(T))>> : std::is_abstract<T> {};

} // namespace detail

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UnboundException : public Exception {
public:
    using Exception::Exception;
};

template <class Key> class UnboundExceptionFor : public UnboundException {
public:
    explicit UnboundExceptionFor(const std::string& name)
        : UnboundException("No binding for " + detail::typeName<detail::NormalKey<Key>>() +
                           " named \"" + name + "\"") {}
};

class CircularDependencyException : public Exception {
public:
    using Exception::Exception;
};

template <class Key> class CircularDependencyExceptionFor : public CircularDependencyException {
public:
    CircularDependencyExceptionFor()
        : CircularDependencyException("Circular dependency through " +
                                      detail::typeName<detail::NormalKey<Key>>()) {}
};

class OutOfScopeException : public Exception {
public:
    using Exception::Exception;
};

template <class Scope> class OutOfScopeExceptionFor : public OutOfScopeException {
public:
    OutOfScopeExceptionFor()
        : OutOfScopeException("Scope not entered: " + detail::typeName<Scope>()) {}
};

// A provider makes the instances of its binding itself and takes them back
// once nothing refers to them any more.
template <class T> class AbstractProvider {
public:
    virtual ~AbstractProvider() = default;
    virtual T* provide() = 0;
    virtual void dispose(T* instance) = 0;
};

class Injector;

namespace detail {

struct BindingKey {
    std::type_index key;
    std::string name;
    bool operator<(const BindingKey& other) const {
        return key != other.key ? key < other.key : name < other.name;
    }
};

struct Binding {
    BindingKey key{typeid(void), std::string()};
    std::type_index scope{typeid(NoScope)};
    std::string keyName;
    std::function<std::shared_ptr<void>(Injector&)> make;
};

template <class Signature> struct Constructor;

} // namespace detail

class Binder;

template <class Key> class BindClause {
public:
    BindClause(Binder& binder, std::string name) : m_binder(binder), m_name(std::move(name)) {}

    template <class Name> BindClause<Named<detail::InterfaceOf<Key>, Name>> named() {
        return BindClause<Named<detail::InterfaceOf<Key>, Name>>(m_binder, m_name, m_scope);
    }
    // The binding's name, for bindings that share a key.
    BindClause& naming(std::string name) {
        m_name = std::move(name);
        return *this;
    }
    template <class Scope> BindClause& in() {
        m_scope = std::type_index(typeid(Scope));
        return *this;
    }

    // Impl(Deps...): Impl is constructed from the instances of its
    // dependency keys, each passed as a std::shared_ptr (see the top of this
    // header for how to spell Deps).
    template <class Signature> void to();
    // Provider(Deps...): the provider is constructed from its dependencies
    // and makes the instances.
    template <class Signature> void toProvider();
    // An instance made elsewhere.
    void toInstance(std::shared_ptr<detail::InterfaceOf<Key>> instance);

    BindClause(Binder& binder, std::string name, std::type_index scope)
        : m_binder(binder), m_name(std::move(name)), m_scope(scope) {}

private:
    void add(std::function<std::shared_ptr<void>(Injector&)> make);

    Binder& m_binder;
    std::string m_name;
    std::type_index m_scope{typeid(NoScope)};
};

class Binder {
public:
    template <class Key> BindClause<Key> bind() { return BindClause<Key>(*this, unnamed()); }

    void add(detail::Binding binding) { m_bindings.push_back(std::move(binding)); }
    const std::vector<detail::Binding>& bindings() const { return m_bindings; }

private:
    std::vector<detail::Binding> m_bindings;
};

using Module = std::function<void(Binder&)>;

class Injector : public std::enable_shared_from_this<Injector> {
public:
    // A key bound twice is an error: it would be unclear which one serves.
    explicit Injector(const std::vector<Module>& modules) {
        Binder binder;
        for (const auto& module : modules)
            if (module)
                module(binder);
        for (const auto& binding : binder.bindings()) {
            if (!m_bindings.emplace(binding.key, binding).second)
                throw Exception("Bound twice: " + binding.keyName + " named \"" +
                                binding.key.name + "\"");
            m_order.push_back(binding.key);
        }
    }

    template <class Key>
    void inject(std::shared_ptr<detail::InterfaceOf<Key>>& out, const std::string& name = unnamed()) {
        out = get<Key>(name);
    }

    template <class Key>
    std::shared_ptr<detail::InterfaceOf<Key>> get(const std::string& name = unnamed()) {
        using Normal = detail::NormalKey<Key>;
        const detail::BindingKey key{std::type_index(typeid(Normal)), name};
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const auto found = m_bindings.find(key);
        if (found == m_bindings.end())
            throw UnboundExceptionFor<Key>(name);
        if (m_resolving.count(key))
            throw CircularDependencyExceptionFor<Key>();
        return std::static_pointer_cast<detail::InterfaceOf<Key>>(instanceOf(found->second));
    }

    template <class Scope> void enter() {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_entered.insert(std::type_index(typeid(Scope)));
    }
    // Leaving a scope drops its instances; each goes once its last user lets
    // it go.
    template <class Scope> void exit() {
        std::map<detail::BindingKey, std::shared_ptr<void>> dropped;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            const std::type_index scope(typeid(Scope));
            m_entered.erase(scope);
            dropped.swap(m_scoped[scope]);
            m_scoped.erase(scope);
        }
    }
    template <class Scope> bool isEntered() const {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_entered.count(std::type_index(typeid(Scope))) != 0;
    }

    // Creates every instance of the scope now, in binding order.
    template <class Scope> void eagerlyInject() {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const std::type_index scope(typeid(Scope));
        for (const auto& key : m_order) {
            const auto& binding = m_bindings.at(key);
            if (binding.scope == scope)
                instanceOf(binding);
        }
    }

    ~Injector() {
        // Instances go in the reverse order of their making, so a service
        // outlives those built on it.
        for (auto& scoped : m_scoped)
            scoped.second.clear();
        while (!m_made.empty())
            m_made.pop_back();
    }

private:
    std::shared_ptr<void> instanceOf(const detail::Binding& binding) {
        if (binding.scope == std::type_index(typeid(NoScope)))
            return make(binding);
        if (binding.scope != std::type_index(typeid(SingletonScope)) &&
            !m_entered.count(binding.scope))
            throw OutOfScopeException("Scope not entered for " + binding.keyName);
        auto& cache = m_scoped[binding.scope];
        const auto cached = cache.find(binding.key);
        if (cached != cache.end())
            return cached->second;
        std::shared_ptr<void> instance = make(binding);
        cache.emplace(binding.key, instance);
        if (binding.scope == std::type_index(typeid(SingletonScope)))
            m_made.push_back(instance);
        return instance;
    }

    std::shared_ptr<void> make(const detail::Binding& binding) {
        m_resolving.insert(binding.key);
        try {
            std::shared_ptr<void> instance = binding.make(*this);
            m_resolving.erase(binding.key);
            return instance;
        } catch (...) {
            m_resolving.erase(binding.key);
            throw;
        }
    }

    mutable std::recursive_mutex m_mutex;
    std::map<detail::BindingKey, detail::Binding> m_bindings;
    std::vector<detail::BindingKey> m_order;
    std::set<detail::BindingKey> m_resolving;
    std::set<std::type_index> m_entered;
    std::map<std::type_index, std::map<detail::BindingKey, std::shared_ptr<void>>> m_scoped;
    std::vector<std::shared_ptr<void>> m_made;
};

// Collects modules and makes injectors from them.
class Modules {
public:
    Modules& add(Module module) {
        m_modules.push_back(std::move(module));
        return *this;
    }
    template <class M> Modules& add() {
        m_modules.push_back([](Binder& binder) { M()(binder); });
        return *this;
    }
    std::shared_ptr<Injector> createInjector() const { return std::make_shared<Injector>(m_modules); }

private:
    std::vector<Module> m_modules;
};

namespace detail {

template <class Impl, class... Deps> struct Constructor<Impl(Deps...)> {
    // Caught here too, so that a gcc build does not let in what breaks clang.
    static_assert(!(KnownAbstract<Deps>::value || ...),
                  "spell an abstract dependency as std::shared_ptr<Interface>");

    static std::shared_ptr<Impl> make(Injector& injector) {
        return std::make_shared<Impl>(injector.template get<DependencyKeyOf<Deps>>()...);
    }
    static Impl* makeRaw(Injector& injector) {
        return new Impl(injector.template get<DependencyKeyOf<Deps>>()...);
    }
};

} // namespace detail

template <class Key> void BindClause<Key>::add(std::function<std::shared_ptr<void>(Injector&)> make) {
    detail::Binding binding;
    binding.key = detail::BindingKey{std::type_index(typeid(detail::NormalKey<Key>)), m_name};
    binding.scope = m_scope;
    binding.keyName = detail::typeName<detail::NormalKey<Key>>();
    binding.make = std::move(make);
    m_binder.add(std::move(binding));
}

template <class Key> template <class Signature> void BindClause<Key>::to() {
    add([](Injector& injector) -> std::shared_ptr<void> {
        std::shared_ptr<detail::InterfaceOf<Key>> instance =
            detail::Constructor<Signature>::make(injector);
        return instance;
    });
}

template <class Key> template <class Signature> void BindClause<Key>::toProvider() {
    using Interface = detail::InterfaceOf<Key>;
    add([](Injector& injector) -> std::shared_ptr<void> {
        std::shared_ptr<AbstractProvider<Interface>> provider(
            detail::Constructor<Signature>::makeRaw(injector));
        Interface* made = provider->provide();
        if (!made)
            return std::shared_ptr<Interface>();
        return std::shared_ptr<Interface>(made, [provider](Interface* instance) {
            provider->dispose(instance);
        });
    });
}

template <class Key> void BindClause<Key>::toInstance(std::shared_ptr<detail::InterfaceOf<Key>> instance) {
    add([instance](Injector&) -> std::shared_ptr<void> { return instance; });
}

} // namespace sauce
