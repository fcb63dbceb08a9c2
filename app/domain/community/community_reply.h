#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

// One row of `community_replies`; replies are always read for one known thread, so the thread's id is not kept.
struct CommunityReply
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString authorId MEMBER authorId CONSTANT)
    Q_PROPERTY(bool isAnswer MEMBER isAnswer CONSTANT)
    Q_PROPERTY(qint64 voteCount MEMBER voteCount CONSTANT)

public:
    QString id;
    QString authorId;
    QJsonValue body;
    // The accepted answer of its question.
    bool isAnswer = false;
    qint64 voteCount = 0;
    QDateTime createdAt;

    static CommunityReply fromMap(const QJsonObject &row, const QDateTime &now = QDateTime::currentDateTimeUtc());
    CommunityReply copyWith(std::optional<qint64> voteCount) const;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::CommunityReply)
