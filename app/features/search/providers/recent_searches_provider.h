#pragma once

#include "providers/provider_scope.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class BoxStore;

// Where the recent searches are kept: text values under text keys.
class RecentSearchesStore
{
public:
    virtual ~RecentSearchesStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The box "recent_searches" of the app's box store, opened on first use and kept open.
class BoxRecentSearchesStore : public RecentSearchesStore
{
public:
    explicit BoxRecentSearchesStore(BoxStore &boxes);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QPointer<BoxStore> m_boxes;
};

extern const Provider<RecentSearchesStore> recentSearchesStoreProvider;

// The signed-in user's recent searches, newest first: at most eight, trimmed, none twice in any capitals. Kept
// per user under "items_<user id>", joined by U+001F. A change of user starts over with that user's list;
// while nobody is signed in, nothing changes and nothing is stored.
class RecentSearchesNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)
public:
    static constexpr int kMaxItems = 8;

    RecentSearchesNotifier(RecentSearchesStore &store, std::optional<QString> owner, QObject *parent = nullptr);
    ~RecentSearchesNotifier() override;

    QStringList items() const { return m_items; }
    const std::optional<QString> &owner() const { return m_owner; }
    // Starts over for another user (or nobody): a fresh list, loaded again.
    void setOwner(std::optional<QString> owner);

    // Puts the query first, in the capitals just typed, after the first load has finished.
    QCoro::Task<> add(QString query);
    // Drops the entries exactly equal to the query (capitals count).
    QCoro::Task<> remove(QString query);
    QCoro::Task<> clear();
    // Puts a list back (undo of clear).
    QCoro::Task<> restore(QStringList items);

signals:
    void itemsChanged();

private:
    std::optional<QString> key() const;
    QCoro::Task<> load(quint64 serial);
    QCoro::Task<> set(QStringList items);
    bool current(quint64 serial) const { return serial == m_serial; }

    RecentSearchesStore &m_store;
    std::optional<QString> m_owner;
    // Counts owners: work begun for an earlier owner stops when it sees another serial.
    quint64 m_serial = 0;
    bool m_loaded = false;
    // Finishes when the current owner's list has been read; what add waits for.
    std::unique_ptr<QPromise<void>> m_loading;
    QFuture<void> m_loadedFuture;
    // Set by the first change, so that a load finishing late never overwrites it.
    bool m_written = false;
    QStringList m_items;
};

extern const Provider<RecentSearchesNotifier> recentSearchesProvider;

} // namespace corvella
