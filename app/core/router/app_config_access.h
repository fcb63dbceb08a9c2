#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace corvella {

// The switches of the remote configuration that routing and the splash read.
struct RoutingConfig
{
    // `community_enabled` and `community_as_tab`; both off in the built-in defaults.
    bool communityEnabled = false;
    bool communityAsTab = false;
};

// What routing and the splash use of the remote configuration service: the current record, read
// synchronously, and the start-up calls.
class AppConfigAccess : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~AppConfigAccess() override;

    // The cached record, or the built-in defaults when nothing is cached.
    virtual RoutingConfig current() const = 0;
    // Loads the stored record when nothing is cached; true when a record is cached afterwards.
    virtual QCoro::Task<bool> seedFromPersisted() = 0;
    // Fetches a fresh record; callers while one runs share it.
    virtual QCoro::Task<void> refresh() = 0;
    // The cached record at once when there is one, otherwise the running or a new fetch.
    virtual QCoro::Task<void> prefetch() = 0;
};

class AppConfigService;

} // namespace corvella
