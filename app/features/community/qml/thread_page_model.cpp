/*
 * Drives the page of a single thread: the thread itself, its replies as list rows, the reply
 * composer, and the votes, answer mark, reports and deletions made there. open() runs once,
 * restores the reply draft and starts loaded(), the one routine that reads everything from the
 * service; posting, marking and deleting a reply run it again to pick up the result. Votes are
 * shown at once through m_myVotes and m_offsets, while m_pending names the targets whose request
 * is still running so that a reload leaves them alone. Each action is a coroutine that copies what
 * it needs into locals and checks a copy of m_guard before touching members after an await.
 */
#include "features/community/qml/thread_page_model.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/script_helpers.h"
#include "core/session/session_providers.h"
#include "domain/community/community_drafts.h"
#include "domain/community/community_labels.h"
#include "domain/community/community_providers.h"
#include "domain/community/community_service.h"
#include "domain/community/community_state_error.h"
#include "features/community/qml/community_texts.h"
#include "providers/provider_scope.h"

#include <QTimer>

namespace corvella {

namespace {

// Counts one view; the page neither waits for it nor cares whether it worked.
QCoro::Task<> countThreadView(CommunityService *service, QString threadId)
{
    // The id is taken by value, so it lives in the coroutine's own frame after the timer callback
    // that started it has returned.
    try {
        co_await service->incrementView(threadId);
    } catch (...) {
    }
}

} // namespace

ThreadPageModel::ThreadPageModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_guard(this)
{
    // Of the reply roles only the author map holds localized text (the placeholder name and the
    // age), so the rows announce that role alone.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] {
        emit changed();
        if (!m_replies.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {AuthorRole});
    });
}

void ThreadPageModel::componentComplete()
{
    // Anything handed in before completion wins over the app's own. Without a signed-in user m_uid
    // stays unset, and drafts are then looked up with no owner.
    if (ProviderScope *scope = ProviderScope::of(this)) {
        if (!m_service)
            m_service = &scope->read(communityServiceProvider);
        if (!m_drafts)
            m_drafts = &scope->read(communityDraftsProvider);
        if (!m_uid) {
            if (const std::optional<User> user = scope->read(supabaseClientProvider).auth().currentUser(); user && !user->id.isEmpty())
                m_uid = user->id;
        }
    }
    open();
}

void ThreadPageModel::setThreadId(const QString &id)
{
    // Once opened, the model stays with its thread: the draft, replies and votes all belong to
    // this id, so a later change is ignored.
    if (id == m_threadId || m_opened)
        return;
    m_threadId = id;
    emit changed();
}

void ThreadPageModel::open()
{
    // Without a service or an id nothing is marked as opened, so a later call can still open the
    // page.
    if (m_opened || !m_service || m_threadId.isEmpty())
        return;
    m_opened = true;
    // The draft comes back before anything is typed, so restoring it stores nothing.
    if (m_drafts)
        m_composer = m_drafts->reply(m_uid, m_threadId);
    m_hasText = !m_composer.trimmed().isEmpty();
    emit composerChanged();
    [[maybe_unused]] QCoro::Task<> loading = loaded();
    // One view per opening, whatever the load brings; counted once the current work is done.
    QTimer::singleShot(0, [service = m_service, id = m_threadId] {
        // Only the service and the id are captured, not the model, so the view is counted even if
        // the page closes first.
        [[maybe_unused]] QCoro::Task<> counting = countThreadView(service, id);
    });
}

bool ThreadPageModel::errorTransient() const { return m_error && isTransientError(m_error); }
QString ThreadPageModel::errorMessage() const { return m_error ? friendlyErrorMessage(m_error) : QString(); }
QString ThreadPageModel::typeTitle() const { return m_thread ? threadTypeLabels().value(m_thread->type) : QString(); }
double ThreadPageModel::titleLineHeight() const { return hasMyanmar(title()) ? 1.5 : 1.25; }
QVariantMap ThreadPageModel::threadAuthor() const
{
    if (!m_thread)
        return {};
    return authorOf(m_thread->authorId, m_thread->createdAt);
}

QVariantMap ThreadPageModel::authorOf(const QString &authorId, const QDateTime &createdAt) const
{
    // "name" is for display and falls back to the placeholder when the stored name is missing or
    // empty. "avatarName" keeps the stored name, so it is empty in that case and never carries the
    // placeholder.
    const CommunityAuthor author = m_authors.value(authorId);
    const QString name = author.displayName.value_or(QString());
    return {{QStringLiteral("name"), name.isEmpty() ? l10nText(QStringLiteral("Member"), QStringLiteral("အဖွဲ့ဝင်")) : name},
            {QStringLiteral("avatarName"), name},
            {QStringLiteral("avatarUrl"), author.avatarUrl.value_or(QString())},
            {QStringLiteral("age"), timeAgo(l10nForCurrentLocale(), createdAt, QDateTime::currentDateTime())}};
}

QString ThreadPageModel::replyCountText() const
{
    // Counts the replies held here, not the thread's own replyCount, so the text follows a row's
    // removal at once. Myanmar uses one form for every number; English needs separate wording for
    // none and one.
    const qsizetype count = m_replies.size();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    if (l10n.isMyanmar())
        return QStringLiteral("မှတ်ချက် %1 ခု").arg(count);
    if (count == 0)
        return l10n.text(QStringLiteral("No replies yet"), QStringLiteral("မှတ်ချက် 0 ခု"), "reply count");
    if (count == 1)
        return l10n.text(QStringLiteral("1 reply"), QStringLiteral("မှတ်ချက် 1 ခု"), "reply count");
    return l10n.text(QStringLiteral("%1 replies"), QStringLiteral("မှတ်ချက် %1 ခု"), "reply count").arg(count);
}

int ThreadPageModel::votesOf(const QString &targetId, qint64 base) const
{
    // The count from the last load plus the member's change since then: 4 with an offset of 1
    // shows 5. The floor keeps a stale count from going negative, as 0 with an offset of -1 shows
    // 0.
    return int(qMax<qint64>(0, base + m_offsets.value(targetId, 0)));
}

bool ThreadPageModel::markable(const CommunityReply &reply) const
{
    // Only the author of a question can mark an answer, and the reply that is already the answer
    // is not offered again.
    return m_thread && m_thread->type == QLatin1String("question") && isMine(m_thread->authorId) && !reply.isAnswer;
}

// Cut first and trimmed after, so white space left at the cut goes too and the result never
// exceeds the limit.
QString ThreadPageModel::reportReason(const QString &typed) { return typed.left(kReasonLimit).trimmed(); }

void ThreadPageModel::setComposerText(const QString &text)
{
    // Compared after the cut, so typing past the limit changes nothing and stores nothing.
    const QString capped = text.left(kReplyLimit);
    if (capped == m_composer)
        return;
    m_composer = capped;
    // Kept as typed; blank text drops the draft.
    if (m_drafts && m_opened)
        m_drafts->setReply(m_uid, m_threadId, m_composer);
    m_hasText = !m_composer.trimmed().isEmpty();
    emit composerChanged();
}

void ThreadPageModel::retry()
{
    // The error is cleared and loading raised before the read starts, so the page leaves its error
    // state at once.
    m_loading = true;
    m_error = nullptr;
    emit changed();
    [[maybe_unused]] QCoro::Task<> loading = loaded();
}

// Reads the thread, its replies, their authors and the member's votes, and changes members only
// when all of them are there, so a failure halfway leaves the page as it was. Until then only
// locals are used, which is why a guard check is needed just before members are touched. Failures
// end in here and are not rethrown: replied() and marked() carry on after awaiting this even when
// the reload failed.
QCoro::Task<> ThreadPageModel::loaded()
{
    if (!m_service)
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const QString id = m_threadId;
    try {
        const std::optional<CommunityThread> thread = co_await service->fetchThread(id);
        if (!thread) {
            if (!guard)
                co_return;
            // The service answered that there is no such thread. That is not an error: the page
            // ends up loaded, with no thread and no replies.
            beginResetModel();
            m_thread.reset();
            m_replies.clear();
            endResetModel();
            m_loading = false;
            emit changed();
            emit votesChanged();
            co_return;
        }
        QList<CommunityReply> replies = co_await service->fetchReplies(id);
        // The authors in the order they first appear, each once.
        QStringList authorIds{thread->authorId};
        QSet<QString> seenAuthors{thread->authorId};
        // Votes are asked for the thread and its replies together, hence one more than the
        // replies.
        QStringList targets{thread->id};
        targets.reserve(replies.size() + 1);
        for (const CommunityReply &reply : std::as_const(replies)) {
            if (!seenAuthors.contains(reply.authorId)) {
                seenAuthors.insert(reply.authorId);
                authorIds.append(reply.authorId);
            }
            targets.append(reply.id);
        }
        QHash<QString, CommunityAuthor> authors = co_await service->fetchAuthors(authorIds);
        const QSet<QString> votes = co_await service->fetchMyVotes(targets);
        if (!guard)
            co_return;
        // Targets with a request in flight keep the page's own state; everything else is what came back.
        QSet<QString> merged = votes - m_pending;
        // Must read m_myVotes before it is replaced below. If the service returns votes for a and
        // b while b was just switched off here and c switched on, both still pending, the result
        // is a and c.
        for (const QString &pending : std::as_const(m_pending)) {
            if (m_myVotes.contains(pending))
                merged.insert(pending);
        }
        // Offsets of settled votes go, because the reloaded count takes their place: 4 plus 1
        // showed 5, and a new count of 5 with the old offset would show 6. Pending ones stay, so
        // that undoing a failed vote still cancels out exactly.
        m_offsets.removeIf([this](const QHash<QString, int>::iterator &it) { return !m_pending.contains(it.key()); });
        // Rows, authors and votes change inside one reset, so a view never pairs new replies with
        // old authors.
        beginResetModel();
        m_thread = thread;
        m_replies = std::move(replies);
        m_authors = std::move(authors);
        m_myVotes = std::move(merged);
        endResetModel();
        m_error = nullptr;
    } catch (...) {
        if (!guard)
            co_return;
        // A thread on show stays as it was; only a page with nothing to show reports the failure.
        if (!m_thread)
            m_error = std::current_exception();
    }
    m_loading = false;
    emit changed();
    emit votesChanged();
}

void ThreadPageModel::toggleVote(const QString &targetType, const QString &targetId)
{
    [[maybe_unused]] QCoro::Task<> voting = voted(targetType, targetId);
}

void ThreadPageModel::applyVote(const QString &targetId, bool on)
{
    // Each switch moves the offset by one, so undoing a vote brings it back to where it was, and a
    // zero entry is removed rather than kept.
    const int offset = m_offsets.value(targetId, 0) + (on ? 1 : -1);
    if (offset == 0)
        m_offsets.remove(targetId);
    else
        m_offsets.insert(targetId, offset);
    if (on)
        m_myVotes.insert(targetId);
    else
        m_myVotes.remove(targetId);
    votesMoved(targetId);
}

void ThreadPageModel::votesMoved(const QString &targetId)
{
    // The thread is not a row of this model, so its votes are announced by a signal; a reply's are
    // announced for its row, and an id found in neither announces nothing.
    if (m_thread && targetId == m_thread->id) {
        emit votesChanged();
        return;
    }
    if (const int row = rowOf(targetId); row >= 0)
        emit dataChanged(index(row), index(row), {VotesRole, VotedRole});
}

// Shows the new vote before the request is sent and takes it back if that fails. The parameters
// are taken by value because the coroutine outlives the call in toggleVote().
QCoro::Task<> ThreadPageModel::voted(QString targetType, QString targetId)
{
    if (!m_service || !canVote(targetId))
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    const bool wasOn = m_myVotes.contains(targetId);
    m_pending.insert(targetId);
    applyVote(targetId, !wasOn);
    try {
        // The service takes the id before the type, the reverse of this method. Both are strings,
        // so a swap could compile unnoticed.
        co_await service->setVote(targetId, targetType, !wasOn);
        if (!guard)
            co_return;
        // The offset stays until a reload brings the new count.
        m_pending.remove(targetId);
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        m_pending.remove(targetId);
        // Puts back the earlier state: a vote that was on had been switched off with -1, and
        // switching it on adds 1, which leaves no offset.
        applyVote(targetId, wasOn);
        emit toast(false, friendlyErrorMessage(error));
    }
}

void ThreadPageModel::postReply() { [[maybe_unused]] QCoro::Task<> posting = replied(); }

QCoro::Task<> ThreadPageModel::replied()
{
    // Posts the trimmed text; blank text, or a second call while one is being posted, does
    // nothing. The draft store, owner and thread id are copied because they are needed after the
    // await even if the model is gone.
    const QString text = m_composer.trimmed();
    if (!m_service || text.isEmpty() || m_posting)
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    CommunityDrafts *drafts = m_drafts;
    const std::optional<QString> uid = m_uid;
    const QString threadId = m_threadId;
    m_posting = true;
    emit composerChanged();
    try {
        co_await service->createReply(text, threadId);
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        m_posting = false;
        emit composerChanged();
        emit toast(false, friendlyErrorMessage(error));
        co_return;
    }
    // The reply exists: its draft goes even when the page has closed meanwhile.
    if (drafts)
        drafts->clearReply(uid, threadId);
    if (!guard)
        co_return;
    // Cleared directly rather than through setComposerText(), as the draft has already been
    // dropped.
    m_composer.clear();
    m_hasText = false;
    emit composerChanged();
    // m_posting stays set during the reload, so the composer counts as busy until the new list is
    // in and replyPosted comes after it.
    co_await loaded();
    if (!guard)
        co_return;
    m_posting = false;
    emit composerChanged();
    emit replyPosted();
}

void ThreadPageModel::markAnswer(const QString &replyId) { [[maybe_unused]] QCoro::Task<> marking = marked(replyId); }

QCoro::Task<> ThreadPageModel::marked(QString replyId)
{
    if (!m_service || !canMark() || replyId.isEmpty())
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    // Names the reply being marked until the request and the reload are over; both the success and
    // the failure path reach the clearing at the end.
    m_marking = replyId;
    emit markingChanged();
    try {
        co_await service->markAnswer(replyId);
        if (!guard)
            co_return;
        // Nothing is marked locally beforehand: which reply is the answer comes from the reloaded
        // replies.
        co_await loaded();
        if (!guard)
            co_return;
        emit toast(true, l10nText(QStringLiteral("Marked as the answer"), QStringLiteral("အဖြေအဖြစ် သတ်မှတ်ပြီးပါပြီ")));
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        emit toast(false, friendlyErrorMessage(error));
    }
    m_marking.clear();
    emit markingChanged();
}

void ThreadPageModel::report(const QString &targetType, const QString &targetId, const QString &reason)
{
    [[maybe_unused]] QCoro::Task<> reporting = reported(targetType, targetId, reason);
}

QCoro::Task<> ThreadPageModel::reported(QString targetType, QString targetId, QString reason)
{
    if (!m_service)
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    // The limit is applied here again, whatever the caller passed. A blank reason is still sent,
    // as empty text.
    const QString sent = reportReason(reason);
    try {
        co_await service->report(sent, targetId, targetType);
        if (!guard)
            co_return;
        emit toast(true, l10nText(QStringLiteral("Reported. Thanks for flagging."),
                                  QStringLiteral("တိုင်ကြားပြီးပါပြီ။ အသိပေးတဲ့အတွက် ကျေးဇူးတင်ပါတယ်။")));
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        emit toast(false, friendlyErrorMessage(error));
    }
}

void ThreadPageModel::remove(const QString &targetType, const QString &targetId)
{
    [[maybe_unused]] QCoro::Task<> removing = removed(targetType, targetId);
}

QCoro::Task<> ThreadPageModel::removed(QString targetType, QString targetId)
{
    if (!m_service)
        co_return;
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    CommunityDrafts *drafts = m_drafts;
    const std::optional<QString> uid = m_uid;
    const QString threadId = m_threadId;
    // Any type other than "thread" is deleted as a reply.
    const bool thread = targetType == QLatin1String("thread");
    try {
        if (thread) {
            co_await service->deleteThread(targetId);
            // Done before the guard is checked, so the draft of a deleted thread goes even when
            // the page has closed.
            if (drafts)
                drafts->clearReply(uid, threadId);
        } else {
            co_await service->deleteReply(targetId);
        }
    } catch (const CommunityStateError &) {
        // Caught ahead of the general handler so that this error gets its own wording.
        if (guard)
            emit toast(false, l10nText(QStringLiteral("Couldn't delete. Try again."), QStringLiteral("ဖျက်လို့ မရပါ။ ထပ်စမ်းကြည့်ပါ။"), "community post"));
        co_return;
    } catch (const std::exception &error) {
        if (guard)
            emit toast(false, friendlyErrorMessage(error));
        co_return;
    }
    if (!guard)
        co_return;
    emit toast(true, l10nText(QStringLiteral("Deleted"), QStringLiteral("ဖျက်ပြီးပါပြီ")));
    // With the thread gone there is nothing to reload, so this path ends with the signal.
    if (thread) {
        emit threadDeleted();
        co_return;
    }
    // The row is looked up only now, since a reload during the request may have moved or already
    // dropped it. Removing it here shows the deletion without waiting for the reload below, and
    // changed() updates the reply count.
    if (const int row = rowOf(targetId); row >= 0) {
        beginRemoveRows({}, row, row);
        m_replies.removeAt(row);
        endRemoveRows();
        emit changed();
    }
    [[maybe_unused]] QCoro::Task<> refreshing = loaded();
}

int ThreadPageModel::rowOf(const QString &replyId) const
{
    // Gives -1 for an id that is not among the replies, the thread's own included, so callers test
    // for it before using the row.
    for (qsizetype row = 0; row < m_replies.size(); ++row) {
        if (m_replies.at(row).id == replyId)
            return int(row);
    }
    return -1;
}

int ThreadPageModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_replies.size()); }

QVariant ThreadPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_replies.size())
        return {};
    const CommunityReply &reply = m_replies.at(index.row());
    // Votes, ownership and markability are worked out from the page's state on each read, so
    // whoever changes that state must also announce the rows, as votesMoved() does.
    switch (role) {
    case IdRole: return reply.id;
    case AuthorRole: return authorOf(reply.authorId, reply.createdAt);
    case BodyRole: return reply.body.toVariant();
    case AnswerRole: return reply.isAnswer;
    case VotesRole: return votesOf(reply.id, reply.voteCount);
    case VotedRole: return m_myVotes.contains(reply.id);
    case MineRole: return isMine(reply.authorId);
    case MarkableRole: return markable(reply);
    default: return {};
    }
}

QHash<int, QByteArray> ThreadPageModel::roleNames() const
{
    // Delegates bind to these names, so renaming one here means changing the QML that uses it.
    return {{IdRole, "replyId"}, {AuthorRole, "author"}, {BodyRole, "body"}, {AnswerRole, "isAnswer"}, {VotesRole, "votes"},
            {VotedRole, "voted"}, {MineRole, "mine"}, {MarkableRole, "markable"}};
}

} // namespace corvella
