/*
 * Holds the drafts in a hash and emits changed() only when its content really changes, whether
 * through setDraft, removeDraft or the user tracker's callback.
 */
#include "domain/chat/state/chat_drafts_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"

namespace corvella {

// m_user is declared after m_drafts and so destroyed first: its callback cannot outlive the hash
// it clears.
ChatDraftsNotifier::ChatDraftsNotifier(CurrentUserNotifier &user, QObject *parent)
    : QObject(parent)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) {
        if (m_drafts.isEmpty())
            return;
        m_drafts.clear();
        emit changed();
    }))
{
}

ChatDraftsNotifier::~ChatDraftsNotifier() = default;

void ChatDraftsNotifier::setDraft(const QString &key, const QString &text)
{
    if (text.isEmpty()) {
        removeDraft(key);
        return;
    }
    // A missing key reads as empty and text is not empty here, so a first draft always gets
    // stored.
    if (m_drafts.value(key) == text)
        return;
    m_drafts.insert(key, text);
    emit changed();
}

void ChatDraftsNotifier::removeDraft(const QString &key)
{
    if (m_drafts.remove(key) > 0)
        emit changed();
}

const Provider<ChatDraftsNotifier> chatDraftsProvider{"chatDraftsProvider", [](ProviderScope &scope) {
    return std::make_unique<ChatDraftsNotifier>(scope.read(currentUserProvider));
}};

} // namespace corvella
