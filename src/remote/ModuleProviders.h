#pragma once

// The injector modules of the remote layer: the push-channel client and the
// proxy of every server service, bound under its interface with the tag
// svctag::ServiceProxy as singletons.

#include "zazure_common/services/ModuleProviders.h"

namespace zazure::remote {

// The push-channel client that every proxy shares.
class RemoteModuleProvider : public zazure::common::IModuleProvider {
public:
    ~RemoteModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

// The entity-change subscriptions.
class PersistenceProxyModuleProvider : public zazure::common::IModuleProvider {
public:
    ~PersistenceProxyModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

// The database connection.
class ControlProxyModuleProvider : public zazure::common::IModuleProvider {
public:
    ~ControlProxyModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

// Session, settings, mail, cards, locks, uploads of files and background tasks.
class MiscProxyModuleProvider : public zazure::common::IModuleProvider {
public:
    ~MiscProxyModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

// The API services behind the pages.
class APIProxyModuleProvider : public zazure::common::IModuleProvider {
public:
    ~APIProxyModuleProvider() override;
    void operator()(sauce::Binder& binder) override;
};

// Puts a fresh instance of each module into its slot of
// zazure::common::ModuleProviders; a module held before is released. Called
// at start-up, before the injector is first built.
void initializeModuleProviders();

} // namespace zazure::remote
