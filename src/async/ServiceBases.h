#pragma once

#include <QObject>

#include <typeinfo>

namespace tovk::common {

// Root of every service of the product. It reports the interface the service
// implements and owns the Qt object that carries the service's signals.
class IService {
public:
    IService() = default;
    virtual ~IService() { delete m_meta; }

    IService(const IService&) = delete;
    IService& operator=(const IService&) = delete;

    virtual const std::type_info& getServiceType() { return typeid(void); }

protected:
    void installMeta(QObject* meta) {
        delete m_meta;
        m_meta = meta;
    }
    QObject* metaObjectOfService() const { return m_meta; }

private:
    QObject* m_meta = nullptr;
};

class IClientService : public IService {};
class IBackendService : public IService {};
class ICommonService : public IService {};

// Reports I as the service type and installs a new Meta object, which
// carries the Qt signals of I, for the lifetime of the service.
template <class Root, class I, class Meta> class TypedServiceBase : public Root {
public:
    TypedServiceBase() { this->installMeta(new Meta()); }

    const std::type_info& getServiceType() override { return typeid(I); }
    virtual Meta* meta() { return static_cast<Meta*>(this->metaObjectOfService()); }
};

// Typed base of one client interface I.
template <class I, class Meta>
class ITypedClientService : public TypedServiceBase<IClientService, I, Meta> {};

// Typed base of a service shared by the client and the server side.
template <class I, class Meta>
class ITypedCommonService : public TypedServiceBase<ICommonService, I, Meta> {};

} // namespace tovk::common
