#pragma once

#include "domain/community/community_author.h"
#include "domain/community/community_reply.h"
#include "domain/community/community_thread.h"
#include "domain/community/guide_post.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace corvella {

// Everything the community and learning pages read and write at the backend. Failures of the backend reach
// the caller unchanged, apart from what the service settles itself: a vote that exists already is a success,
// and a delete that reached no row is a CommunityStateError. Writing needs a signed-in member
// (CommunityStateError "community: not signed in" before any request); who may do what is the backend's rule.
class CommunityService
{
public:
    virtual ~CommunityService() = default;

    // Threads of a type: pinned first, then newest activity, then by id; rows `offset` to offset + limit - 1.
    virtual QCoro::Task<QList<CommunityThread>> fetchThreads(QString type, int limit, int offset) = 0;
    virtual QCoro::Task<std::optional<CommunityThread>> fetchThread(QString id) = 0;
    // Every reply of a thread (up to 10,000): the accepted answer first, then oldest first.
    virtual QCoro::Task<QList<CommunityReply>> fetchReplies(QString threadId) = 0;
    // The public faces of these members; members without one are absent.
    virtual QCoro::Task<QHash<QString, CommunityAuthor>> fetchAuthors(QStringList ids) = 0;
    // Which of these threads and replies the member voted for; none while signed out.
    virtual QCoro::Task<QSet<QString>> fetchMyVotes(QStringList targetIds) = 0;
    // targetType is "thread" or "reply".
    virtual QCoro::Task<> setVote(QString targetId, QString targetType, bool on) = 0;
    // The new thread's id, or nothing when the backend gave none back.
    virtual QCoro::Task<std::optional<QString>> createThread(QString body, QString title, QString type) = 0;
    virtual QCoro::Task<> createReply(QString body, QString threadId) = 0;
    virtual QCoro::Task<> markAnswer(QString replyId) = 0;
    // An empty reason is sent as none.
    virtual QCoro::Task<> report(QString reason, QString targetId, QString targetType) = 0;
    virtual QCoro::Task<> deleteThread(QString id) = 0;
    virtual QCoro::Task<> deleteReply(QString id) = 0;
    // Counts one view of the thread; the caller runs it once per opening and ignores its failure.
    virtual QCoro::Task<> incrementView(QString threadId) = 0;
    // The published guides, one per slug in the language where there is one; kept as the language's last list.
    virtual QCoro::Task<QList<GuidePost>> fetchGuides(QString language) = 0;
    // The language's last list, at once; nothing before the first read.
    virtual std::optional<QList<GuidePost>> lastGuides(const QString &language) const = 0;
    // The row of the published post in the language, else its first row, else nothing.
    virtual QCoro::Task<std::optional<QJsonObject>> fetchPost(QString slug, QString language) = 0;
    // Counts one view of the post without waiting; its failure is only logged.
    virtual void incrementPostView(const QString &postId) = 0;
};

} // namespace corvella
