#pragma once

#include "domain/community/new_post_draft.h"

#include <QHash>
#include <QString>

#include <optional>

namespace corvella {

// The unfinished texts of the community's two writing places, in memory for the life of the app: one reply
// per thread and one new post. They belong to one member at a time: an operation naming another owner (or
// none, after a sign-out) drops everything first, so one member never sees what another typed.
class CommunityDrafts
{
public:
    // Owners are user ids; none when nobody is signed in.
    using Owner = std::optional<QString>;

    QString reply(const Owner &owner, const QString &threadId);
    // Stores the text as typed, or removes the thread's draft when it is blank.
    void setReply(const Owner &owner, const QString &threadId, const QString &text);
    void clearReply(const Owner &owner, const QString &threadId);
    std::optional<NewPostDraft> newPost(const Owner &owner);
    // Stores the draft, or drops it when both its fields are blank.
    void setNewPost(const Owner &owner, const NewPostDraft &draft);
    void clearNewPost(const Owner &owner);

private:
    void claim(const Owner &owner);

    Owner m_owner;
    QHash<QString, QString> m_replies;
    std::optional<NewPostDraft> m_newPost;
};

} // namespace corvella
