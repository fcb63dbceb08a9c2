/*
 * Keeps the recent queries of the signed-in user, in memory and as one joined string in a box
 * under a key of that user. setOwner() starts a load with a new serial number, and add() waits for
 * that load. Changes to the list go through set(), which updates memory and signals before it
 * saves. A coroutine that resumes compares its serial with the current one to learn whether its
 * owner has been replaced. Failures of the store are logged, and the list in memory stays as it
 * is.
 */
#include "features/search/providers/recent_searches_provider.h"

#include "boxes/box_store.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sign_out/local_data_wipe.h"
#include "logging/log.h"

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

const QString kRecentSearchesProviderTag = QStringLiteral("RecentSearches");
// Joins the entries into the stored string and splits them again on load. With another character
// here, lists already stored would read back as a single entry.
const QChar kSeparator(0x001F);
// Where an earlier build kept one list for every user; dropped on every load.
const QString kSharedKey = QStringLiteral("items");

QCoro::Task<Box *> openRecentSearchesBox(QPointer<BoxStore> boxes)
{
    // The store is held through a QPointer and may be gone by now, which becomes an exception
    // rather than a null access.
    if (!boxes)
        throw BoxError("the box store is gone");
    auto opening = boxes->openBox(recentSearchesBoxName);
    Box *box = co_await std::move(opening);
    co_return box;
}

QString failureText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

BoxRecentSearchesStore::BoxRecentSearchesStore(BoxStore &boxes)
    : m_boxes(&boxes)
{
}

QCoro::Task<std::optional<QString>> BoxRecentSearchesStore::read(QString key)
{
    auto opening = openRecentSearchesBox(m_boxes);
    Box *box = co_await std::move(opening);
    const std::optional<QJsonValue> value = box->get(key);
    // A value of another type is treated like a missing one.
    if (!value || !value->isString())
        co_return std::nullopt;
    co_return value->toString();
}

QCoro::Task<> BoxRecentSearchesStore::write(QString key, QString value)
{
    auto opening = openRecentSearchesBox(m_boxes);
    Box *box = co_await std::move(opening);
    auto putting = box->put(key, QJsonValue(value));
    co_await std::move(putting);
}

QCoro::Task<> BoxRecentSearchesStore::remove(QString key)
{
    auto opening = openRecentSearchesBox(m_boxes);
    Box *box = co_await std::move(opening);
    auto removing = box->remove(key);
    co_await std::move(removing);
}

const Provider<RecentSearchesStore> recentSearchesStoreProvider{"recentSearchesStoreProvider", [](ProviderScope &scope) {
    return std::make_unique<BoxRecentSearchesStore>(scope.read(boxStoreProvider));
}};

RecentSearchesNotifier::RecentSearchesNotifier(RecentSearchesStore &store, std::optional<QString> owner,
                                               QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    setOwner(std::move(owner));
}

RecentSearchesNotifier::~RecentSearchesNotifier()
{
    // Adds still waiting for the load go on, find the notifier gone and stop.
    if (m_loading)
        m_loading->finish();
}

void RecentSearchesNotifier::setOwner(std::optional<QString> owner)
{
    // From here on, loads and adds begun for the previous owner no longer count as current.
    const quint64 serial = ++m_serial;
    m_owner = std::move(owner);
    m_loaded = false;
    m_written = false;
    // Adds waiting for the previous owner's load go on and stop, as that owner's time is over.
    if (m_loading)
        m_loading->finish();
    // Each owner gets a new promise. It has to be in place before load() is called, as load()
    // finishes it.
    m_loading = std::make_unique<QPromise<void>>();
    m_loading->start();
    m_loadedFuture = m_loading->future();
    // Cleared and announced before the new list is read, so the previous owner's searches do not
    // stay on show.
    if (!m_items.isEmpty()) {
        m_items.clear();
        emit itemsChanged();
    }
    load(serial);
}

std::optional<QString> RecentSearchesNotifier::key() const
{
    if (!m_owner)
        return std::nullopt;
    // User "u1" gets the key "items_u1"; without a user there is no key, and nothing is read or
    // saved.
    return QStringLiteral("items_") + *m_owner;
}

QCoro::Task<> RecentSearchesNotifier::load(quint64 serial)
{
    // What the coroutine needs after its first wait is taken now, since the notifier may be
    // destroyed by then.
    QPointer<RecentSearchesNotifier> self(this);
    RecentSearchesStore &store = m_store;
    const std::optional<QString> ownKey = key();
    try {
        auto dropping = store.remove(kSharedKey);
        co_await std::move(dropping);
        if (ownKey) {
            auto reading = store.read(*ownKey);
            const std::optional<QString> stored = co_await std::move(reading);
            // The stored list is dropped if a change was made during the load, as m_written tells,
            // because it would overwrite that newer list.
            if (self && self->current(serial) && !self->m_written && stored && !stored->isEmpty()) {
                QStringList items = stored->split(kSeparator, Qt::SkipEmptyParts);
                self->m_items = items.mid(0, kMaxItems);
                emit self->itemsChanged();
            }
        }
    } catch (const std::exception &error) {
        logLine(kRecentSearchesProviderTag, QStringLiteral("load failed: ") + failureText(error));
    }
    // Also reached after a failure, so that waiting adds go on. An outdated load must not finish
    // the promise, which by now belongs to the next owner's load.
    if (self && self->current(serial)) {
        self->m_loaded = true;
        self->m_loading->finish();
    }
}

QCoro::Task<> RecentSearchesNotifier::add(QString query)
{
    const QString entry = query.trimmed();
    if (entry.isEmpty())
        co_return;
    QPointer<RecentSearchesNotifier> self(this);
    // Remembered before the wait, so a query typed by one user is not added to the list of the
    // next.
    const quint64 serial = m_serial;
    // An entry added while the stored list is still being read goes in front of that list.
    if (!m_loaded) {
        // A copy of its own, because setOwner() replaces the member while this add may still be
        // waiting.
        QFuture<void> loading = m_loadedFuture;
        co_await loading;
    }
    if (!self || !self->current(serial))
        co_return;
    // Duplicates are found regardless of case and the new spelling wins: adding "budget" to a list
    // with "Budget" leaves only "budget", at the front.
    const QString folded = entry.toLower();
    QStringList items{entry};
    for (const QString &item : std::as_const(self->m_items)) {
        if (item.toLower() != folded)
            items.append(item);
    }
    auto setting = self->set(items.mid(0, kMaxItems));
    co_await std::move(setting);
}

QCoro::Task<> RecentSearchesNotifier::remove(QString query)
{
    QStringList items = m_items;
    // Compares the exact text, unlike add(), so the caller passes the entry as it is listed.
    items.removeAll(query);
    auto setting = set(items);
    co_await std::move(setting);
}

QCoro::Task<> RecentSearchesNotifier::clear()
{
    auto setting = set({});
    co_await std::move(setting);
}

QCoro::Task<> RecentSearchesNotifier::restore(QStringList items)
{
    auto setting = set(items.mid(0, kMaxItems));
    co_await std::move(setting);
}

// Does not shorten the list itself: add() and restore() cut it to kMaxItems first, while remove()
// and clear() cannot make it longer. Without an owner the list in memory stays unchanged too.
QCoro::Task<> RecentSearchesNotifier::set(QStringList items)
{
    const std::optional<QString> ownKey = key();
    if (!ownKey)
        co_return;
    // Set before the first wait, so a load still running sees it and leaves this list alone.
    m_written = true;
    m_items = items;
    emit itemsChanged();
    try {
        // An empty list is stored as no key at all. The key was taken at the start, so the save
        // goes to the user who made the change even if the owner changes meanwhile.
        if (items.isEmpty()) {
            auto removing = m_store.remove(*ownKey);
            co_await std::move(removing);
        } else {
            auto writing = m_store.write(*ownKey, items.join(kSeparator));
            co_await std::move(writing);
        }
    } catch (const std::exception &error) {
        logLine(kRecentSearchesProviderTag, QStringLiteral("save failed: ") + failureText(error));
    }
}

const Provider<RecentSearchesNotifier> recentSearchesProvider{"recentSearchesProvider", [](ProviderScope &scope) {
    CurrentUserNotifier &user = scope.read(currentUserProvider);
    auto notifier = std::make_unique<RecentSearchesNotifier>(
        scope.read(recentSearchesStoreProvider),
        user.signedIn() ? std::optional<QString>(user.userId()) : std::nullopt);
    QPointer<CurrentUserNotifier> source(&user);
    RecentSearchesNotifier *raw = notifier.get();
    // With the notifier as context object the connection ends when it is destroyed, so the raw
    // pointer is not used after that.
    QObject::connect(&user, &CurrentUserNotifier::userChanged, raw, [raw, source] {
        const std::optional<QString> next
            = source && source->signedIn() ? std::optional<QString>(source->userId()) : std::nullopt;
        // A signal that leaves the user the same is ignored, as setOwner() would clear the list
        // and load it again.
        if (next != raw->owner())
            raw->setOwner(next);
    });
    return notifier;
}};

} // namespace corvella
