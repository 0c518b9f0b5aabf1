#pragma once

namespace zazure::client::core {

// The cache of the entities offered in filter boxes; started once per session.
class IFilterCacheClientService {
public:
    virtual ~IFilterCacheClientService() = default;
    virtual void start() = 0;
    virtual bool isStarted() const = 0;
};

class FilterCacheClientService : public IFilterCacheClientService {
public:
    FilterCacheClientService() = default;
    ~FilterCacheClientService() override;
    void start() override;
    bool isStarted() const override;

private:
    bool m_started = false;
};

} // namespace zazure::client::core
