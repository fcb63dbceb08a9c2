#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

namespace corvella {

// One row of `community_threads`, read by the community's value rules (community_values.h).
struct CommunityThread
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString authorId MEMBER authorId CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool pinned MEMBER pinned CONSTANT)
    Q_PROPERTY(bool locked MEMBER locked CONSTANT)
    Q_PROPERTY(qint64 voteCount MEMBER voteCount CONSTANT)
    Q_PROPERTY(qint64 replyCount MEMBER replyCount CONSTANT)

public:
    QString id;
    QString authorId;
    // "discussion" when the row has none.
    QString type;
    QString title;
    // The content blocks as stored; the renderer reads them, never this record.
    QJsonValue body;
    // "open" when the row has none.
    QString status;
    bool pinned = false;
    bool locked = false;
    qint64 voteCount = 0;
    qint64 replyCount = 0;
    QDateTime lastActivityAt;
    QDateTime createdAt;

    // `now` is the time a row without a readable date takes.
    static CommunityThread fromMap(const QJsonObject &row, const QDateTime &now = QDateTime::currentDateTimeUtc());
    CommunityThread copyWith(std::optional<qint64> voteCount, std::optional<qint64> replyCount = std::nullopt) const;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::CommunityThread)
