#pragma once

#include "domain/community/community_author.h"
#include "domain/community/community_reply.h"
#include "domain/community/community_thread.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSet>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace corvella {

class CommunityDrafts;
class CommunityService;

// One community thread's page, with its replies as the rows: the thread, authors and the member's votes
// loaded together; optimistic votes (one request per target, a reload leaving a target in flight alone, counts
// never below 0); the reply composer kept as a draft; marking the answer of one's own question; reporting and
// deleting. Every continuation checks that the page still exists before it touches it, so requests that end
// after the page closed change nothing but the drafts.
class ThreadPageModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString threadId READ threadId WRITE setThreadId NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString typeTitle READ typeTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(double titleLineHeight READ titleLineHeight NOTIFY changed)
    Q_PROPERTY(QVariant body READ body NOTIFY changed)
    Q_PROPERTY(QVariantMap author READ threadAuthor NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool mine READ mine NOTIFY changed)
    Q_PROPERTY(int votes READ threadVotes NOTIFY votesChanged)
    Q_PROPERTY(bool voted READ threadVoted NOTIFY votesChanged)
    Q_PROPERTY(QString replyCountText READ replyCountText NOTIFY changed)
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY composerChanged)
    Q_PROPERTY(bool posting READ posting NOTIFY composerChanged)
    Q_PROPERTY(QString marking READ marking NOTIFY markingChanged)
public:
    static constexpr int kReplyLimit = 4000;
    static constexpr int kReasonLimit = 500;
    enum Role { IdRole = Qt::UserRole + 1, AuthorRole, BodyRole, AnswerRole, VotesRole, VotedRole, MineRole, MarkableRole };

    explicit ThreadPageModel(QObject *parent = nullptr);
    // Tests hand in their service, drafts and member; views get the app's.
    void useService(CommunityService &service) { m_service = &service; }
    void useDrafts(CommunityDrafts &drafts) { m_drafts = &drafts; }
    void setMember(std::optional<QString> uid) { m_uid = std::move(uid); }

    QString threadId() const { return m_threadId; }
    void setThreadId(const QString &id);
    bool loading() const { return m_loading; }
    bool hasError() const { return bool(m_error); }
    bool errorTransient() const;
    QString errorMessage() const;
    bool found() const { return m_thread.has_value(); }
    QString typeTitle() const;
    QString title() const { return m_thread ? m_thread->title : QString(); }
    double titleLineHeight() const;
    QVariant body() const { return m_thread ? m_thread->body.toVariant() : QVariant(); }
    QVariantMap threadAuthor() const;
    bool locked() const { return m_thread && m_thread->locked; }
    bool mine() const { return m_thread && isMine(m_thread->authorId); }
    int threadVotes() const { return m_thread ? votesOf(m_thread->id, m_thread->voteCount) : 0; }
    bool threadVoted() const { return m_thread && m_myVotes.contains(m_thread->id); }
    QString replyCountText() const;
    QString composerText() const { return m_composer; }
    void setComposerText(const QString &text);
    bool hasText() const { return m_hasText; }
    bool posting() const { return m_posting; }
    QString marking() const { return m_marking; }

    bool isMine(const QString &authorId) const { return m_uid && !m_uid->isEmpty() && authorId == *m_uid; }
    // The base count with the target's local change, never below 0.
    int votesOf(const QString &targetId, qint64 base) const;
    // A reply of the member's own question that is not its accepted answer.
    bool markable(const CommunityReply &reply) const;
    // Whether a vote on the target may start now (none of its own in flight); asked before the network check.
    Q_INVOKABLE bool canVote(const QString &targetId) const { return !targetId.isEmpty() && !m_pending.contains(targetId); }
    Q_INVOKABLE bool canMark() const { return m_marking.isEmpty(); }
    Q_INVOKABLE bool canPost() const { return m_hasText && !m_posting; }
    // The reason a report carries: trimmed, at most 500 characters.
    static QString reportReason(const QString &typed);

    // The actions below run after the caller's network check.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleVote(const QString &targetType, const QString &targetId);
    Q_INVOKABLE void postReply();
    Q_INVOKABLE void markAnswer(const QString &replyId);
    Q_INVOKABLE void report(const QString &targetType, const QString &targetId, const QString &reason);
    Q_INVOKABLE void remove(const QString &targetType, const QString &targetId);

    QCoro::Task<> loaded();
    QCoro::Task<> voted(QString targetType, QString targetId);
    QCoro::Task<> replied();
    QCoro::Task<> marked(QString replyId);
    QCoro::Task<> reported(QString targetType, QString targetId, QString reason);
    QCoro::Task<> removed(QString targetType, QString targetId);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    void votesChanged();
    void composerChanged();
    void markingChanged();
    void toast(bool success, const QString &text);
    // A reply was posted and the page reloaded: the list goes to its end.
    void replyPosted();
    // The thread was deleted: the page leaves.
    void threadDeleted();

private:
    void open();
    void applyVote(const QString &targetId, bool on);
    void votesMoved(const QString &targetId);
    int rowOf(const QString &replyId) const;
    QVariantMap authorOf(const QString &authorId, const QDateTime &createdAt) const;

    QPointer<QObject> m_guard;
    CommunityService *m_service = nullptr;
    CommunityDrafts *m_drafts = nullptr;
    std::optional<QString> m_uid;
    QString m_threadId;
    std::optional<CommunityThread> m_thread;
    QList<CommunityReply> m_replies;
    QHash<QString, CommunityAuthor> m_authors;
    QSet<QString> m_myVotes;
    QSet<QString> m_pending;
    QHash<QString, int> m_offsets;
    std::exception_ptr m_error;
    QString m_composer;
    QString m_marking;
    bool m_loading = true;
    bool m_posting = false;
    bool m_hasText = false;
    bool m_opened = false;
};

} // namespace corvella
