/*
 * Turns scroll positions into page loads from the note store, through a port that hides where the
 * pages come from. Scrolling and finished frames lead to loadNextPage, which checks its own flags,
 * then the port's state for the shown window, and only then starts a load. The failure flag keeps
 * frame-driven calls from retrying, while the offline flag limits the offline message; the two are
 * cleared at different moments. Listeners learn of progress through changed, and of trouble
 * through offline or failed.
 */
#include "features/notes/list/notes_paging.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/state/notes_notifier.h"

#include <QPointer>

namespace corvella {

bool NotesNotifierPagingPort::isOnline() const
{
    // Without a connectivity function the port counts as online.
    return !m_online || m_online();
}

bool NotesNotifierPagingPort::hasMore() const
{
    return m_notes.hasMore();
}

bool NotesNotifierPagingPort::loadingMore() const
{
    return m_notes.loadingMore();
}

bool NotesNotifierPagingPort::cacheExhausted() const
{
    return m_notes.cacheExhausted();
}

FolderViewState NotesNotifierPagingPort::folderView(const QString &key) const
{
    return m_notes.folderWindows().view(key);
}

QCoro::Task<> NotesNotifierPagingPort::loadMore()
{
    auto loading = m_notes.loadMore();
    co_await std::move(loading);
}

QCoro::Task<> NotesNotifierPagingPort::loadMoreFolder(QString key)
{
    auto loading = m_notes.folderWindows().loadMore(std::move(key));
    co_await std::move(loading);
}

NotesPaging::NotesPaging(NotesPagingPort &port, QObject *parent)
    : QObject(parent)
    , m_port(port)
{
}

bool NotesPaging::moreExists() const
{
    return m_folderKey ? m_port.folderView(*m_folderKey).hasMore : m_port.hasMore();
}

void NotesPaging::scrolled(bool nearEnd, bool blocked)
{
    // Must come before maybeLoadMore: with the flag still set, loadNextPage would return at its
    // first check.
    m_loadMoreFailed = false;
    maybeLoadMore(nearEnd, blocked);
}

void NotesPaging::maybeLoadMore(bool nearEnd, bool blocked)
{
    if (blocked || !nearEnd)
        return;
    // Runs on by itself; every failure is caught inside.
    [[maybe_unused]] auto loading = loadNextPage();
}

QCoro::Task<> NotesPaging::loadNextPage()
{
    if (m_loadingMore || m_loadMoreFailed)
        co_return;
    const bool online = m_port.isOnline();
    // A copy, because setFolderKey may change the member while the load is waiting.
    const std::optional<QString> key = m_folderKey;
    if (!key) {
        if (!m_port.hasMore() || m_port.loadingMore())
            co_return;
        // Offline the store pages from the cache until it has nothing older.
        if (!online && m_port.cacheExhausted()) {
            sayOfflineOnce();
            co_return;
        }
    } else {
        const FolderViewState window = m_port.folderView(*key);
        if (!window.loaded || !window.hasMore || window.loading)
            co_return;
        if (!online) {
            sayOfflineOnce();
            co_return;
        }
    }

    // The object can be destroyed while the load waits, so no member may be touched after the wait
    // until this pointer is checked.
    QPointer<NotesPaging> self(this);
    setLoadingMore(true);
    std::exception_ptr failure;
    try {
        auto loading = key ? m_port.loadMoreFolder(*key) : m_port.loadMore();
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        m_loadMoreFailed = true;
        // Connectivity is asked again here, since the network may have dropped during the load;
        // such a failure gets the offline message instead of an error.
        if (isTransientError(failure) || !m_port.isOnline())
            sayOfflineOnce();
        else
            emit failed(friendlyErrorMessage(failure));
    }
    // Comes after the failure flag is set, so that listeners to changed see the finished load and
    // its result together.
    setLoadingMore(false);
}

void NotesPaging::clearFailure()
{
    m_loadMoreFailed = false;
}

void NotesPaging::cameOnline()
{
    m_offlineSaid = false;
    m_loadMoreFailed = false;
}

void NotesPaging::sayOfflineOnce()
{
    if (m_offlineSaid)
        return;
    // Set before the signal, so a slot that leads back here cannot cause a second message.
    m_offlineSaid = true;
    emit offline(l10nText(QStringLiteral("You're offline. Older notes will load when you're connected."),
                          QStringLiteral("အော့ဖ်လိုင်း ဖြစ်နေပါတယ်။ အင်တာနက်ရရင် အရင်မှတ်စုတွေ ပေါ်လာပါမယ်။")));
}

void NotesPaging::setLoadingMore(bool value)
{
    if (m_loadingMore == value)
        return;
    m_loadingMore = value;
    emit changed();
}

} // namespace corvella
