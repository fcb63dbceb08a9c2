#pragma once

#include "domain/community/community_service.h"

namespace corvella {

class BackendClient;
class CommunityGuideCache;

// The community service over the backend's REST tables and procedures. Holds no state of its own but the
// shared guide cache, so any number of pages may use one.
class BackendCommunityService final : public CommunityService
{
public:
    // Page sizes of the reads: threads (the screen's default), replies, and ids per lookup.
    static constexpr int kThreadPage = 30;
    static constexpr int kReplyPage = 200;
    static constexpr int kMaxReplyPages = 50;
    static constexpr int kIdChunk = 100;
    static constexpr int kGuideLimit = 120;
    static constexpr int kPostRows = 4;

    BackendCommunityService(BackendClient &client, CommunityGuideCache &guides);

    QCoro::Task<QList<CommunityThread>> fetchThreads(QString type, int limit, int offset) override;
    QCoro::Task<std::optional<CommunityThread>> fetchThread(QString id) override;
    QCoro::Task<QList<CommunityReply>> fetchReplies(QString threadId) override;
    QCoro::Task<QHash<QString, CommunityAuthor>> fetchAuthors(QStringList ids) override;
    QCoro::Task<QSet<QString>> fetchMyVotes(QStringList targetIds) override;
    QCoro::Task<> setVote(QString targetId, QString targetType, bool on) override;
    QCoro::Task<std::optional<QString>> createThread(QString body, QString title, QString type) override;
    QCoro::Task<> createReply(QString body, QString threadId) override;
    QCoro::Task<> markAnswer(QString replyId) override;
    QCoro::Task<> report(QString reason, QString targetId, QString targetType) override;
    QCoro::Task<> deleteThread(QString id) override;
    QCoro::Task<> deleteReply(QString id) override;
    QCoro::Task<> incrementView(QString threadId) override;
    QCoro::Task<QList<GuidePost>> fetchGuides(QString language) override;
    std::optional<QList<GuidePost>> lastGuides(const QString &language) const override;
    QCoro::Task<std::optional<QJsonObject>> fetchPost(QString slug, QString language) override;
    void incrementPostView(const QString &postId) override;

private:
    std::optional<QString> signedInUserId() const;
    // The member's id, or CommunityStateError "community: not signed in".
    QString requireUid() const;
    QCoro::Task<> deleteOwn(QString table, QString id, QString refusal);
    QCoro::Task<> countPostView(QString postId);

    BackendClient &m_client;
    CommunityGuideCache &m_guides;
};

} // namespace corvella
