/*
 * Gives tests a complete CommunityService that needs no backend, so a fake built on it stays
 * short. Its coroutines never wait, so an awaiting caller goes on without a turn of the event
 * loop. Nothing is stored: a write completes, yet a later fetch is as empty as before.
 */
#pragma once

#include "domain/community/community_service.h"

namespace corvella::test {

// A community service that answers every call with nothing at once; fakes override what their test drives.
class StubCommunityService : public CommunityService
{
public:
    QCoro::Task<QList<CommunityThread>> fetchThreads(QString, int, int) override { co_return {}; }
    QCoro::Task<std::optional<CommunityThread>> fetchThread(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<CommunityReply>> fetchReplies(QString) override { co_return {}; }
    QCoro::Task<QHash<QString, CommunityAuthor>> fetchAuthors(QStringList) override { co_return {}; }
    QCoro::Task<QSet<QString>> fetchMyVotes(QStringList) override { co_return {}; }
    QCoro::Task<> setVote(QString, QString, bool) override { co_return; }
    // Completes without an error but also without an id, so a test that follows the new thread has
    // to override this.
    QCoro::Task<std::optional<QString>> createThread(QString, QString, QString) override { co_return std::nullopt; }
    QCoro::Task<> createReply(QString, QString) override { co_return; }
    QCoro::Task<> markAnswer(QString) override { co_return; }
    QCoro::Task<> report(QString, QString, QString) override { co_return; }
    QCoro::Task<> deleteThread(QString) override { co_return; }
    QCoro::Task<> deleteReply(QString) override { co_return; }
    QCoro::Task<> incrementView(QString) override { co_return; }
    QCoro::Task<QList<GuidePost>> fetchGuides(QString) override { co_return {}; }
    // No list at all, which differs from the empty list fetchGuides gives, and it stays so even
    // after that fetch has finished.
    std::optional<QList<GuidePost>> lastGuides(const QString &) const override { return std::nullopt; }
    QCoro::Task<std::optional<QJsonObject>> fetchPost(QString, QString) override { co_return std::nullopt; }
    void incrementPostView(const QString &) override {}
};

} // namespace corvella::test
