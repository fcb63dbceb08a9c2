#pragma once

#include "core/db/local_cache_db.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "logging/log.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace corvella {

class BackendClient;

// What the offline branch of a write works with: who is signed in, why the server was not reached, and the
// way into the outbox.
class OfflineWrite
{
public:
    OfflineWrite(LocalCacheDb *cache, QString userId, std::exception_ptr failure);

    // The signed-in user, who owns what is queued.
    const QString &userId() const { return m_userId; }
    // What the server attempt raised; the branch rethrows it when it cannot keep the change either.
    const std::exception_ptr &failure() const { return m_failure; }

    // Queues one change of the user for the drainer; its failure reaches the caller.
    QCoro::Task<> enqueue(QString target, QString op, QJsonObject payload, QString entity) const;

private:
    LocalCacheDb *m_cache;
    QString m_userId;
    std::exception_ptr m_failure;
};

// What the offline branch answers: the result the caller gets as if the server had taken the write, and the
// line that says in the log what was queued.
template<class T>
struct KeptOffline
{
    T value;
    QString logLine;
};

template<>
struct KeptOffline<void>
{
    QString logLine;
};

// The one way a repository writes "server, else this device". The write goes to the server; when that fails
// for want of a connection while the repository is still there and someone is signed in, the repository's
// offline branch applies the change to the cache and queues it (OfflineWrite::enqueue), and the writer then
// tells whoever follows the outbox (the note sync) and logs the branch's line. Any other failure reaches the
// caller with nothing queued, and so does a failure while nobody is signed in, unless the write says what to
// raise then.
class OfflineWriter : public QObject
{
    Q_OBJECT
public:
    using OutboxHook = std::function<void()>;
    template<class T>
    using Send = std::function<QCoro::Task<T>()>;
    template<class T>
    using Keep = std::function<QCoro::Task<KeptOffline<T>>(OfflineWrite)>;
    // Raises what a write gives when it cannot be kept because nobody is signed in.
    using SignedOut = std::function<void()>;

    // Neither the client nor the cache is owned; both must outlive the writer.
    OfflineWriter(BackendClient *client, LocalCacheDb *cache, QObject *parent = nullptr);
    ~OfflineWriter() override;

    // Called after a change was queued in the outbox; an empty hook clears it.
    void setOnOutboxChanged(OutboxHook hook) { m_onOutboxChanged = std::move(hook); }

    // The signed-in user's id; none when nobody is signed in.
    std::optional<QString> signedInUserId() const;

    // Runs send; on a failure for want of a connection runs keep as above. owner is the repository writing:
    // once it is gone nothing is queued any more. tag is the repository's log tag.
    template<class T>
    QCoro::Task<T> write(QPointer<QObject> owner, QString tag, Send<T> send, Keep<T> keep, SignedOut signedOut = {});

private:
    void announceQueued();

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    OutboxHook m_onOutboxChanged;
};

template<class T>
QCoro::Task<T> OfflineWriter::write(QPointer<QObject> owner, QString tag, Send<T> send, Keep<T> keep, SignedOut signedOut)
{
    QPointer<OfflineWriter> self(this);
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await send();
            co_return;
        } else {
            T sent = co_await send();
            co_return sent;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isTransientError(failure) || !owner || !self)
        std::rethrow_exception(failure);
    const std::optional<QString> user = signedInUserId();
    if (!user) {
        if (signedOut)
            signedOut();
        std::rethrow_exception(failure);
    }

    // Named rather than made inside the co_await: GCC mishandles such temporaries there.
    OfflineWrite offline(m_cache, *user, failure);
    QCoro::Task<KeptOffline<T>> keeping = keep(std::move(offline));
    KeptOffline<T> kept = co_await std::move(keeping);
    if (owner && self)
        self->announceQueued();
    logLine(tag, kept.logLine);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(kept.value);
}

// The one writer, over the app's backend client and cache database. The note sync controller sets its hook.
inline const Provider<OfflineWriter> offlineWriterProvider{"offlineWriterProvider", [](ProviderScope &scope) {
    return std::make_unique<OfflineWriter>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider));
}};

} // namespace corvella
