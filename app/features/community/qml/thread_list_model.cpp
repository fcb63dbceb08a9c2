/*
 * Feeds a list view with the community threads of one type, read from the community service by
 * coroutines. Completing the component, or changing the type after that, starts refreshed(), which
 * replaces the whole list; loadedMore() appends one page behind it. Both keep a copy of m_guard
 * across their awaits and touch the model's members again only while it is still set. Whether more
 * threads exist is judged from how many came back. Rows join a thread with its author when they
 * are read, so their texts follow the current locale.
 */
#include "features/community/qml/thread_list_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "domain/community/community_labels.h"
#include "domain/community/community_providers.h"
#include "domain/community/community_service.h"
#include "features/community/qml/community_texts.h"
#include "providers/provider_scope.h"

#include <QSet>
#include <QTimer>

namespace corvella {
namespace {

// One id per thread, in list order; an author with several threads is repeated.
QStringList authorIdsOf(const QList<CommunityThread> &threads)
{
    QStringList ids;
    for (const CommunityThread &thread : threads)
        ids << thread.authorId;
    return ids;
}

} // namespace

ThreadListModel::ThreadListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_guard(this)
{
    // Placeholder names, ages and badges are worded per locale, so the rows are announced without
    // a role list, which means every role may have changed.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit textsChanged();
        if (m_threads && !m_threads->isEmpty())
            emit dataChanged(index(0), index(int(m_threads->size()) - 1));
    });
}

void ThreadListModel::componentComplete()
{
    // A service handed in earlier is kept. m_started is raised only here, so a type assigned while
    // QML is still setting properties does not load by itself; the one refresh below covers it.
    if (!m_service) {
        if (ProviderScope *scope = ProviderScope::of(this))
            m_service = &scope->read(communityServiceProvider);
    }
    m_started = true;
    refresh();
}

void ThreadListModel::setType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    emit textsChanged();
    if (m_started)
        refresh();
}

const QList<CommunityThread> &ThreadListModel::threads() const
{
    // A static empty list, so the returned reference is valid before the first load too.
    static const QList<CommunityThread> none;
    return m_threads ? *m_threads : none;
}

bool ThreadListModel::errorTransient() const { return m_error && isTransientError(m_error); }
QString ThreadListModel::errorMessage() const { return m_error ? friendlyErrorMessage(m_error) : QString(); }
QString ThreadListModel::iconName() const { return communityTabIcon(m_type); }
QString ThreadListModel::newThreadText() const { return newThreadLabel(l10nForCurrentLocale(), m_type); }
QString ThreadListModel::emptyTitle() const { return emptyThreadsLabel(l10nForCurrentLocale(), m_type); }

QString ThreadListModel::emptySubtitle() const
{
    if (m_type == QLatin1String("news"))
        return l10nText(QStringLiteral("Check back soon for updates."), QStringLiteral("မကြာခင် အသစ်တွေ လာပါမယ်။ ပြန်လာကြည့်ပါနော်။"));
    return l10nText(QStringLiteral("Be the first to start one."), QStringLiteral("ပထမဆုံး စတင်သူ ဖြစ်လိုက်ပါ။"));
}

// A QCoro task runs as soon as it is called and goes on after its Task object is destroyed, so
// dropping it here does not cancel the read.
void ThreadListModel::refresh() { [[maybe_unused]] QCoro::Task<> running = refreshed(); }
void ThreadListModel::loadMore() { [[maybe_unused]] QCoro::Task<> running = loadedMore(); }

void ThreadListModel::retry()
{
    m_error = nullptr;
    emit stateChanged();
    refresh();
}

void ThreadListModel::moreRowShown()
{
    // After a failed page the row does not load by itself, or it would keep asking while in view;
    // an explicit loadMore() tries again. The timer lets the view's current call return before
    // loadMore() emits stateChanged.
    if (!m_hasMore || m_loadingMore || m_loadFailed)
        return;
    QTimer::singleShot(0, this, &ThreadListModel::loadMore);
}

void ThreadListModel::setThreads(QList<CommunityThread> threads)
{
    beginResetModel();
    m_threads = std::move(threads);
    endResetModel();
}

QCoro::Task<> ThreadListModel::refreshed()
{
    // At least one page is read, and as many threads as are shown, so a refresh does not cut a
    // longer list back to its first page. With 60 shown it asks for 60 from offset 0: 60 back
    // means more may follow, 59 means the end.
    if (!m_service || m_type.isEmpty())
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const QString type = m_type;
    const int wanted = qMax(count(), kPage);
    try {
        QList<CommunityThread> threads = co_await service->fetchThreads(type, wanted, 0);
        if (!guard)
            co_return;
        QHash<QString, CommunityAuthor> authors = co_await service->fetchAuthors(authorIdsOf(threads));
        // The type may have changed during the reads. setType() has then started a refresh of its
        // own, so this result is dropped.
        if (!guard || type != m_type)
            co_return;
        // Flags and authors go in before the reset, because views read the rows again once it
        // ends.
        m_hasMore = threads.size() >= wanted;
        m_authors = std::move(authors);
        m_error = nullptr;
        m_loadFailed = false;
        setThreads(std::move(threads));
        emit stateChanged();
    } catch (...) {
        if (!guard)
            co_return;
        // A shown list stays as it was; only a first load reports its failure.
        if (!m_threads) {
            m_error = std::current_exception();
            emit stateChanged();
        }
    }
}

QCoro::Task<> ThreadListModel::loadedMore()
{
    if (!m_service || !m_threads || m_loadingMore || !m_hasMore)
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const QString type = m_type;
    // Set before the first await, so a second call meanwhile returns at the check above.
    m_loadingMore = true;
    m_loadFailed = false;
    emit stateChanged();
    try {
        const int offset = count();
        const QList<CommunityThread> page = co_await service->fetchThreads(type, kPage, offset);
        if (!guard)
            co_return;
        const QHash<QString, CommunityAuthor> authors = co_await service->fetchAuthors(authorIdsOf(page));
        if (!guard)
            co_return;
        // Built after the awaits, so it holds the rows as they are now, even if a refresh replaced
        // them meanwhile.
        QSet<QString> shown;
        for (const CommunityThread &thread : std::as_const(*m_threads))
            shown.insert(thread.id);
        QList<CommunityThread> fresh;
        for (const CommunityThread &thread : page) {
            if (!shown.contains(thread.id))
                fresh.append(thread);
        }
        if (!fresh.isEmpty()) {
            // The last row is inclusive: 30 shown and 25 new ones give rows 30 to 54.
            beginInsertRows({}, int(m_threads->size()), int(m_threads->size() + fresh.size()) - 1);
            m_threads->append(fresh);
            endInsertRows();
        }
        for (auto it = authors.begin(); it != authors.end(); ++it)
            m_authors.insert(it.key(), it.value());
        // Counts the page as received, before duplicates are dropped: 30 received with 5 already
        // shown adds 25 rows, yet more may follow.
        m_hasMore = page.size() >= kPage;
        m_loadingMore = false;
        emit stateChanged();
    } catch (...) {
        if (!guard)
            co_return;
        m_loadingMore = false;
        m_loadFailed = true;
        emit stateChanged();
    }
}

int ThreadListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant ThreadListModel::data(const QModelIndex &index, int role) const
{
    if (!m_threads || !index.isValid() || index.row() >= m_threads->size())
        return {};
    const CommunityThread &thread = m_threads->at(index.row());
    // An id missing from m_authors gives a default-constructed author; a name that is not set
    // becomes the localized placeholder.
    const CommunityAuthor author = m_authors.value(thread.authorId);
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString name = author.displayName.value_or(l10n.text(QStringLiteral("Member"), QStringLiteral("အဖွဲ့ဝင်")));
    switch (role) {
    case IdRole: return thread.id;
    case TitleRole: return thread.title;
    case TitleLineHeightRole: return hasMyanmar(thread.title) ? 1.55 : 1.3;
    case AuthorRole: return name;
    case AvatarRole: return author.avatarUrl.value_or(QString());
    case MetaRole: return name + QStringLiteral(" · ") + timeAgo(l10n, thread.lastActivityAt, QDateTime::currentDateTime());
    case VotesRole: return thread.voteCount;
    case RepliesRole: return thread.replyCount;
    case BadgesRole: return threadBadges(l10n, thread);
    default: return {};
    }
}

QHash<int, QByteArray> ThreadListModel::roleNames() const
{
    return {{IdRole, "threadId"}, {TitleRole, "title"}, {TitleLineHeightRole, "titleLineHeight"}, {AuthorRole, "author"},
            {AvatarRole, "avatarUrl"}, {MetaRole, "meta"}, {VotesRole, "votes"}, {RepliesRole, "replies"}, {BadgesRole, "badges"}};
}

} // namespace corvella
