#pragma once

#include "providers/provider.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

class QQmlEngine;

namespace corvella {

class ProviderScope;

// A claim that keeps one provider object alive (see ProviderScope::watch and ProviderScope::keepAlive). Released
// when destroyed or by release(); move-only. A claim on an object that was disposed meanwhile (invalidated)
// releases nothing.
class ProviderClaim
{
public:
    ProviderClaim() = default;
    ProviderClaim(ProviderClaim &&other) noexcept;
    ProviderClaim &operator=(ProviderClaim &&other) noexcept;
    ProviderClaim(const ProviderClaim &) = delete;
    ProviderClaim &operator=(const ProviderClaim &) = delete;
    ~ProviderClaim();

    void release();
    // Whether the claimed object still lives.
    bool isAlive() const;

private:
    friend class ProviderScope;
    ProviderClaim(ProviderScope *scope, const ProviderBase *provider, QString key, quint64 serial);

    QPointer<ProviderScope> m_scope;
    const ProviderBase *m_provider = nullptr;
    QString m_key;
    quint64 m_serial = 0;
};

// A watched family member: the object and the claim that keeps it alive while this watch lives.
template<class T>
class ProviderWatch
{
public:
    ProviderWatch() = default;
    ProviderWatch(T *object, ProviderClaim claim)
        : m_object(object)
        , m_claim(std::move(claim))
    {
    }

    // The object, or null once it was disposed (invalidated) or the watch released.
    T *get() const { return m_claim.isAlive() ? m_object : nullptr; }
    T *operator->() const { return get(); }
    void release()
    {
        m_claim.release();
        m_object = nullptr;
    }

private:
    T *m_object = nullptr;
    ProviderClaim m_claim;
};

// Holds the app's state objects for the life of the app. Each provider's object is created on first read
// and kept until it is invalidated or the scope is destroyed. Reads made while an object is being created
// are remembered, so that invalidating a provider also disposes everything created from it.
class ProviderScope : public QObject
{
    Q_OBJECT
public:
    explicit ProviderScope(QObject *parent = nullptr);
    ~ProviderScope() override;

    template<class T>
    T &read(const Provider<T> &provider)
    {
        return *static_cast<T *>(obtain(provider, QString(), [&] { return create(provider); }));
    }

    template<class T, class Arg>
    T &read(const ProviderFamily<T, Arg> &family, const Arg &arg)
    {
        return *static_cast<T *>(obtain(family, family.keyOf(arg), [&] {
            return Holder::of(family.factory()(*this, arg));
        }));
    }

    // Reads a family member and keeps it alive while the watch lives. A member of an auto-disposing family
    // is disposed once no watch, keep-alive link or provider made from it is left (checked after the current
    // event, so a watch replaced within one turn keeps the member). Members of kept families ignore claims.
    template<class T, class Arg>
    ProviderWatch<T> watch(const ProviderFamily<T, Arg> &family, const Arg &arg)
    {
        T &object = read(family, arg);
        return ProviderWatch<T>(&object, claim(family, family.keyOf(arg)));
    }

    // Keeps a family member alive without watching it (a download running, a time-to-live). Reading inside the
    // member's own factory is fine: the link names the member being made.
    template<class T, class Arg>
    ProviderClaim keepAlive(const ProviderFamily<T, Arg> &family, const Arg &arg)
    {
        const QString key = family.keyOf(arg);
        if (!m_pending.count(Key{&family, key})) {
            read(family, arg);
        }
        return claim(family, key);
    }

    // Whether the provider (any member, for a family) has a live object.
    bool exists(const ProviderBase &provider) const;
    // Whether this member of a family has a live object.
    template<class T, class Arg>
    bool exists(const ProviderFamily<T, Arg> &family, const Arg &arg) const
    {
        return m_entries.count(Key{&family, family.keyOf(arg)}) > 0;
    }

    // Disposes the provider's object (every member, for a family) and every object created from it. The next
    // read creates a fresh one.
    void invalidate(const ProviderBase &provider);

    // Replaces how a provider's object is made, for tests and for the app's own set-up. Disposes an existing one.
    template<class T>
    void overrideWith(const Provider<T> &provider, typename Provider<T>::Factory factory)
    {
        invalidate(provider);
        m_overrides[&provider] = [factory = std::move(factory)](ProviderScope &scope) {
            return Holder::of(factory(scope));
        };
    }

    // Whether overrideWith replaced how the provider's object is made in this scope: a seam whose default does
    // nothing is filled once the part that answers it has installed itself.
    bool isOverridden(const ProviderBase &provider) const { return m_overrides.count(&provider) > 0; }

    // Reads a QObject-typed provider by its name; null for an unknown name.
    Q_INVOKABLE QObject *get(const QString &name);

    // Makes this scope reachable from objects that a QML engine creates (see of()).
    void attachTo(QQmlEngine *engine);
    // The scope attached to the engine that created the given QML object, or null.
    static ProviderScope *of(const QObject *qmlObject);
    static ProviderScope *ofEngine(const QQmlEngine *engine);

signals:
    // Emitted after a provider's object was disposed, so that holders of it can drop their pointer.
    void providerDisposed(const QString &providerName);

private:
    struct Holder
    {
        std::shared_ptr<void> object;
        QObject *qobject = nullptr;

        template<class T>
        static Holder of(std::unique_ptr<T> made)
        {
            Holder holder;
            T *raw = made.release();
            if constexpr (std::is_base_of_v<QObject, T>) {
                holder.qobject = raw;
                // A QObject may be in the middle of delivering a signal when it is disposed.
                holder.object = std::shared_ptr<void>(raw, [](void *p) { static_cast<T *>(p)->deleteLater(); });
            } else {
                holder.object = std::shared_ptr<void>(raw, [](void *p) { delete static_cast<T *>(p); });
            }
            return holder;
        }
    };
    using Key = std::pair<const ProviderBase *, QString>;
    struct Entry
    {
        Holder holder;
        std::set<Key> dependents;
        // Tells this object from a later one made after an invalidation, so that old claims touch nothing.
        quint64 serial = 0;
        int claims = 0;
    };
    friend class ProviderClaim;

    template<class T>
    Holder create(const Provider<T> &provider)
    {
        auto overridden = m_overrides.find(&provider);
        if (overridden != m_overrides.end())
            return overridden->second(*this);
        return Holder::of(provider.factory()(*this));
    }

    void *obtain(const ProviderBase &provider, const QString &key, const std::function<Holder()> &make);
    void disposeEntry(const Key &key);
    ProviderClaim claim(const ProviderBase &provider, const QString &key);
    void releaseClaim(const Key &key, quint64 serial);
    bool claimIsAlive(const Key &key, quint64 serial) const;
    void scheduleDisposeCheck(const Key &key);
    void disposeIfUnclaimed(const Key &key);

    std::map<Key, Entry> m_entries;
    QVector<Key> m_creationOrder;
    QVector<Key> m_creating;
    std::map<const ProviderBase *, std::function<Holder(ProviderScope &)>> m_overrides;
    // Members being made: their serial and the claims taken from inside their own factory.
    struct Pending
    {
        quint64 serial = 0;
        int claims = 0;
    };
    std::map<Key, Pending> m_pending;
    quint64 m_nextSerial = 1;
};

template<class T>
QObject *Provider<T>::readForQml(ProviderScope &scope) const
{
    if constexpr (std::is_base_of_v<QObject, T>)
        return &scope.read(*this);
    else
        return nullptr;
}

} // namespace corvella
