/*
 * Turns each community call into requests on the shared backend client and maps the JSON rows that
 * come back to value types. Reads build a query from filters, an order and a limit or range, then
 * await it. Writes that carry the member's id take it from requireUid first, so for a signed-out
 * member they fail before a query is built. Of the results, only the guides are kept: fetchGuides
 * stores its list in the shared cache and lastGuides reads it back. Coroutines here take their
 * parameters by value, because a reference could dangle once the coroutine has suspended.
 */
#include "domain/community/backend_community_service.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "domain/community/community_guide_cache.h"
#include "domain/community/community_language.h"
#include "domain/community/community_state_error.h"
#include "domain/community/community_values.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QJsonArray>

namespace corvella {
namespace {

// The body the app writes: one paragraph of the member's text, as typed.
QJsonArray paragraphBody(const QString &text)
{
    return QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("paragraph")}, {QStringLiteral("text"), text}}};
}

// PostgreSQL puts nulls first when it sorts descending, so rows without a value would lead such a
// list. This sends them to the end in both directions.
OrderOptions nullsLast(bool ascending)
{
    OrderOptions options;
    options.ascending = ascending;
    options.nullsFirst = false;
    return options;
}

// A row that is not an object converts to an empty one, so its id is looked up as an undefined
// value and nothing fails here.
QString rowId(const QJsonValue &row) { return communityText(row.toObject().value(QStringLiteral("id"))); }

// One page of a thread's replies: the accepted answer first, then oldest first.
PostgrestQuery replyPage(BackendClient &client, const QString &threadId, int page)
{
    constexpr int size = BackendCommunityService::kReplyPage;
    PostgrestQuery query = client.from(QStringLiteral("community_replies"));
    query.select().eq(QStringLiteral("thread_id"), threadId);
    // False sorts before true, so the descending order on is_answer is what brings the accepted
    // answer to the top.
    query.order(QStringLiteral("is_answer"), nullsLast(false)).order(QStringLiteral("created_at"), nullsLast(true));
    // The id settles the order of replies with the same date. Without it a row could change places
    // between two requests and turn up on two pages or on none. Both ends of the range are
    // inclusive: page 1 asks for rows 200 to 399.
    query.order(QStringLiteral("id"), nullsLast(true)).range(page * size, page * size + size - 1);
    return query;
}

} // namespace

// Both arguments are held by reference and must outlive the service.
BackendCommunityService::BackendCommunityService(BackendClient &client, CommunityGuideCache &guides)
    : m_client(client)
    , m_guides(guides)
{
}

// A user with an empty id counts as signed out, so no query is ever filtered by an empty member
// id.
std::optional<QString> BackendCommunityService::signedInUserId() const
{
    const std::optional<User> user = m_client.auth().currentUser();
    if (!user || user->id.isEmpty())
        return std::nullopt;
    return user->id;
}

// Called inside a coroutine, the exception is kept in the task and reaches the caller when the
// task is awaited.
QString BackendCommunityService::requireUid() const
{
    const std::optional<QString> user = signedInUserId();
    if (!user)
        throw CommunityStateError("community: not signed in");
    return *user;
}

QCoro::Task<QList<CommunityThread>> BackendCommunityService::fetchThreads(QString type, int limit, int offset)
{
    PostgrestQuery query = m_client.from(QStringLiteral("community_threads"));
    query.select().eq(QStringLiteral("type"), type);
    query.order(QStringLiteral("pinned"), nullsLast(false)).order(QStringLiteral("last_activity_at"), nullsLast(false));
    // The range includes its last row, hence the minus one: offset 30 with limit 30 reads rows 30
    // to 59. The id keeps threads with equal activity dates in a fixed order from page to page.
    query.order(QStringLiteral("id"), nullsLast(true)).range(offset, offset + limit - 1);
    const PostgrestResponse response = co_await query.execute();
    QList<CommunityThread> threads;
    for (const QJsonValue &row : response.rows()) {
        // A skipped row makes the list shorter than the page that was read, so fewer than `limit`
        // threads do not prove that the end is reached.
        if (!rowId(row).isEmpty())
            threads.append(CommunityThread::fromMap(row.toObject()));
    }
    co_return threads;
}

QCoro::Task<std::optional<CommunityThread>> BackendCommunityService::fetchThread(QString id)
{
    PostgrestQuery query = m_client.from(QStringLiteral("community_threads"));
    // maybeSingle accepts that no row matches; the answer then holds no object, and the caller
    // gets nothing instead of an error.
    query.select().eq(QStringLiteral("id"), id).maybeSingle();
    const PostgrestResponse response = co_await query.execute();
    if (!response.data.isObject())
        co_return std::nullopt;
    co_return CommunityThread::fromMap(response.data.toObject());
}

// Reads page after page until one comes back short or kMaxReplyPages is reached. With 450 replies,
// pages 0 and 1 bring 200 rows each and page 2 brings 50, so no fourth request starts; exactly 400
// replies cost a third, empty one. If a page fails, the exception leaves the loop and the replies
// read so far are dropped.
QCoro::Task<QList<CommunityReply>> BackendCommunityService::fetchReplies(QString threadId)
{
    QList<CommunityReply> replies;
    // A QCoro task runs from its creation, not from the await. An empty optional means that no
    // further page is wanted, which ends the loop.
    std::optional<QCoro::Task<PostgrestResponse>> pending = replyPage(m_client, threadId, 0).execute();
    for (int page = 0; pending; ++page) {
        const PostgrestResponse response = co_await *pending;
        const QJsonArray rows = response.rows();
        // A full page asks for the next one before it is read, so that turning the rows into replies
        // overlaps the next round trip instead of adding to it.
        pending.reset();
        // A short page is taken as the last one, so the backend must be willing to return
        // kReplyPage rows at once. With a lower row cap there, reading would stop after the first
        // page.
        if (rows.size() >= kReplyPage && page + 1 < kMaxReplyPages)
            pending = replyPage(m_client, threadId, page + 1).execute();
        // One clock reading a page: it only stands in for a reply without a readable date. No room is
        // reserved a page at a time: growing by exactly one page would copy every reply read so far, again
        // for each page.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QJsonValue &row : rows) {
            if (!rowId(row).isEmpty())
                replies.append(CommunityReply::fromMap(row.toObject(), now));
        }
    }
    co_return replies;
}

// Looks up each distinct id once: 250 of them make three requests, of 100, 100 and 50 ids. Without
// a usable id no request is sent and the result is empty.
QCoro::Task<QHash<QString, CommunityAuthor>> BackendCommunityService::fetchAuthors(QStringList ids)
{
    QStringList distinct;
    for (const QString &id : std::as_const(ids)) {
        if (!id.isEmpty() && !distinct.contains(id))
            distinct << id;
    }
    QHash<QString, CommunityAuthor> authors;
    // One chunk after another, so that the id filter of one request stays short.
    for (qsizetype start = 0; start < distinct.size(); start += kIdChunk) {
        PostgrestQuery query = m_client.from(QStringLiteral("community_profiles"));
        // mid returns just the remaining ids when fewer than kIdChunk are left, so the last chunk
        // needs no case of its own.
        query.select(QStringLiteral("id,display_name,avatar_url")).in(QStringLiteral("id"), distinct.mid(start, kIdChunk));
        const PostgrestResponse response = co_await query.execute();
        for (const QJsonValue &row : response.rows()) {
            const CommunityAuthor author = CommunityAuthor::fromMap(row.toObject());
            authors.insert(author.id, author);
        }
    }
    co_return authors;
}

QCoro::Task<QSet<QString>> BackendCommunityService::fetchMyVotes(QStringList targetIds)
{
    QSet<QString> voted;
    // Read once before the loop, so that all chunks ask for the same member even if the session
    // changes during an await.
    const std::optional<QString> user = signedInUserId();
    if (!user || targetIds.isEmpty())
        co_return voted;
    for (qsizetype start = 0; start < targetIds.size(); start += kIdChunk) {
        PostgrestQuery query = m_client.from(QStringLiteral("community_votes"));
        // The target type is neither filtered nor returned, so ids of threads and replies end up
        // together in one set.
        query.select(QStringLiteral("target_id")).eq(QStringLiteral("user_id"), *user);
        query.in(QStringLiteral("target_id"), targetIds.mid(start, kIdChunk));
        const PostgrestResponse response = co_await query.execute();
        for (const QJsonValue &row : response.rows()) {
            const QString id = communityText(row.toObject().value(QStringLiteral("target_id")));
            if (!id.isEmpty())
                voted.insert(id);
        }
    }
    co_return voted;
}

// Repeating a call does no harm in either direction: a second vote is absorbed below, and removing
// a vote that is not there matches no row, which is not an error.
QCoro::Task<> BackendCommunityService::setVote(QString targetId, QString targetType, bool on)
{
    const QString user = requireUid();
    PostgrestQuery query = m_client.from(QStringLiteral("community_votes"));
    if (!on) {
        query.remove().eq(QStringLiteral("user_id"), user).eq(QStringLiteral("target_type"), targetType);
        query.eq(QStringLiteral("target_id"), targetId);
        co_await query.execute();
        co_return;
    }
    query.insert(QJsonObject{{QStringLiteral("user_id"), user}, {QStringLiteral("target_type"), targetType},
                             {QStringLiteral("target_id"), targetId}});
    // 23505 is PostgreSQL's code for a unique violation. Treating it as success relies on the
    // table allowing one vote per member and target; other errors go on to the caller.
    try {
        co_await query.execute();
    } catch (const PostgrestError &error) {
        // The vote is there already: the member's wish holds.
        if (error.code() != QLatin1String("23505"))
            throw;
    }
}

QCoro::Task<std::optional<QString>> BackendCommunityService::createThread(QString body, QString title, QString type)
{
    const QString user = requireUid();
    // A request waits for a decision and starts with a status that has a label; threads of other
    // types start as open, which has none.
    const QString status = type == QLatin1String("request") ? QStringLiteral("under_review") : QStringLiteral("open");
    PostgrestQuery query = m_client.from(QStringLiteral("community_threads"));
    query.insert(QJsonObject{{QStringLiteral("author_id"), user}, {QStringLiteral("type"), type}, {QStringLiteral("title"), title},
                             {QStringLiteral("body"), paragraphBody(body)}, {QStringLiteral("status"), status}});
    // An insert returns no row unless asked; this asks for the id of the new thread.
    query.select(QStringLiteral("id")).single();
    const PostgrestResponse response = co_await query.execute();
    // A missing id does not mean that the insert failed, since a failure would already have thrown
    // at the await.
    co_return communityTextOrNull(response.data.toObject().value(QStringLiteral("id")));
}

QCoro::Task<> BackendCommunityService::createReply(QString body, QString threadId)
{
    const QString user = requireUid();
    PostgrestQuery query = m_client.from(QStringLiteral("community_replies"));
    query.insert(QJsonObject{{QStringLiteral("thread_id"), threadId}, {QStringLiteral("author_id"), user},
                             {QStringLiteral("body"), paragraphBody(body)}});
    co_await query.execute();
}

// The answer of the procedure is not read, so replies fetched earlier keep their old isAnswer
// until they are read again.
QCoro::Task<> BackendCommunityService::markAnswer(QString replyId)
{
    const PostgrestQuery query = m_client.rpc(QStringLiteral("community_mark_answer"), {{QStringLiteral("p_reply_id"), replyId}});
    co_await query.execute();
}

QCoro::Task<> BackendCommunityService::report(QString reason, QString targetId, QString targetType)
{
    const QString user = requireUid();
    PostgrestQuery query = m_client.from(QStringLiteral("community_reports"));
    // Only a reason of length zero becomes null; one made of blanks is sent as typed.
    query.insert(QJsonObject{{QStringLiteral("reporter_id"), user}, {QStringLiteral("target_type"), targetType},
                             {QStringLiteral("target_id"), targetId},
                             {QStringLiteral("reason"), reason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reason)}});
    co_await query.execute();
}

// Deletes a row only if the member wrote it. A delete that matches nothing is no error for the
// backend, so the query asks for the deleted ids back and an empty answer is turned into the
// exception with the refusal text. A wrong id and another member's row look the same here. The
// table needs the columns id and author_id.
QCoro::Task<> BackendCommunityService::deleteOwn(QString table, QString id, QString refusal)
{
    const QString user = requireUid();
    PostgrestQuery query = m_client.from(table);
    query.remove().eq(QStringLiteral("id"), id).eq(QStringLiteral("author_id"), user).select(QStringLiteral("id"));
    const PostgrestResponse response = co_await query.execute();
    if (response.rows().isEmpty())
        throw CommunityStateError(refusal.toStdString());
}

QCoro::Task<> BackendCommunityService::deleteThread(QString id)
{
    const QString table = QStringLiteral("community_threads");
    const QString refusal = QStringLiteral("community: thread not deleted");
    co_await deleteOwn(table, id, refusal);
}

QCoro::Task<> BackendCommunityService::deleteReply(QString id)
{
    const QString table = QStringLiteral("community_replies");
    const QString refusal = QStringLiteral("community: reply not deleted");
    co_await deleteOwn(table, id, refusal);
}

QCoro::Task<> BackendCommunityService::incrementView(QString threadId)
{
    const PostgrestQuery query =
        m_client.rpc(QStringLiteral("community_increment_thread_view"), {{QStringLiteral("p_thread_id"), threadId}});
    co_await query.execute();
}

// The newest-first order matters beyond display, as a slug without a row in the language falls
// back to its first row. The cache is written only after a successful read, so a failure leaves
// the language's earlier list in place, while an empty result replaces it.
QCoro::Task<QList<GuidePost>> BackendCommunityService::fetchGuides(QString language)
{
    PostgrestQuery query = m_client.from(QStringLiteral("posts"));
    query.select(QStringLiteral("slug,locale,kind,title,excerpt,cover_image_url,published_at,media_summary"));
    query.eq(QStringLiteral("status"), QStringLiteral("published")).order(QStringLiteral("published_at"), nullsLast(false));
    // The limit counts rows, not guides: if each post had three languages, 120 rows would give 40
    // guides.
    query.limit(kGuideLimit);
    const PostgrestResponse response = co_await query.execute();
    QList<GuidePost> posts;
    for (const QJsonValue &row : response.rows())
        posts.append(GuidePost::fromMap(row.toObject()));
    const QList<GuidePost> guides = pickGuidesForLanguage(posts, language);
    m_guides.store(language, guides);
    co_return guides;
}

std::optional<QList<GuidePost>> BackendCommunityService::lastGuides(const QString &language) const
{
    return m_guides.lastGuides(language);
}

QCoro::Task<std::optional<QJsonObject>> BackendCommunityService::fetchPost(QString slug, QString language)
{
    PostgrestQuery query = m_client.from(QStringLiteral("posts"));
    // The limit applies before the language is picked, so kPostRows must not be smaller than the
    // number of languages a post can have, or the reader's row could be cut off.
    query.select().eq(QStringLiteral("slug"), slug).eq(QStringLiteral("status"), QStringLiteral("published")).limit(kPostRows);
    const PostgrestResponse response = co_await query.execute();
    co_return pickPostRowForLanguage(response.rows(), language);
}

// Dropping the task does not cancel it: the coroutine has already started and runs on by itself.
// It holds its own copy of the id, so the caller's string may go away.
void BackendCommunityService::incrementPostView(const QString &postId)
{
    [[maybe_unused]] QCoro::Task<> counting = countPostView(postId);
}

QCoro::Task<> BackendCommunityService::countPostView(QString postId)
{
    // Nobody awaits this task, so an exception that left it would go unnoticed; catching
    // everything here is what gets it logged.
    try {
        const PostgrestQuery query = m_client.rpc(QStringLiteral("increment_post_view"), {{QStringLiteral("p_post_id"), postId}});
        co_await query.execute();
    } catch (...) {
        logLine(QStringLiteral("Community"), QStringLiteral("post view not counted: ") + currentExceptionText());
    }
}

} // namespace corvella
