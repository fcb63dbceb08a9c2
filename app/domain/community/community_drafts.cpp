/*
 * Holds the drafts of one owner at a time. Every public call, reads included, goes through claim
 * first, so merely asking with another owner already wipes the reply drafts and the new post.
 */
#include "domain/community/community_drafts.h"

namespace corvella {

void CommunityDrafts::claim(const Owner &owner)
{
    // Two empty optionals compare equal, so drafts typed while signed out last until a call names
    // a member.
    if (owner == m_owner)
        return;
    m_owner = owner;
    m_replies.clear();
    m_newPost.reset();
}

QString CommunityDrafts::reply(const Owner &owner, const QString &threadId)
{
    claim(owner);
    // A thread without a draft gives an empty string.
    return m_replies.value(threadId);
}

void CommunityDrafts::setReply(const Owner &owner, const QString &threadId, const QString &text)
{
    claim(owner);
    if (text.trimmed().isEmpty())
        m_replies.remove(threadId);
    else
        m_replies.insert(threadId, text);
}

void CommunityDrafts::clearReply(const Owner &owner, const QString &threadId)
{
    claim(owner);
    m_replies.remove(threadId);
}

std::optional<NewPostDraft> CommunityDrafts::newPost(const Owner &owner)
{
    claim(owner);
    return m_newPost;
}

void CommunityDrafts::setNewPost(const Owner &owner, const NewPostDraft &draft)
{
    claim(owner);
    if (draft.isEmpty())
        m_newPost.reset();
    else
        m_newPost = draft;
}

void CommunityDrafts::clearNewPost(const Owner &owner)
{
    claim(owner);
    m_newPost.reset();
}

} // namespace corvella
