#pragma once

#include "providers/provider_scope.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace corvella {

class CurrentUserNotifier;
class SignedInUserTracker;

// Unsent composer texts by draft key (the conversation screen names the keys), in memory only. Emptied
// whenever another user, or nobody, signs in: a draft never shows to the next user.
class ChatDraftsNotifier : public QObject
{
    Q_OBJECT
public:
    explicit ChatDraftsNotifier(CurrentUserNotifier &user, QObject *parent = nullptr);
    ~ChatDraftsNotifier() override;

    const QHash<QString, QString> &drafts() const { return m_drafts; }
    QString draft(const QString &key) const { return m_drafts.value(key); }
    // An empty text removes the draft.
    void setDraft(const QString &key, const QString &text);
    void removeDraft(const QString &key);

signals:
    void changed();

private:
    QHash<QString, QString> m_drafts;
    std::unique_ptr<SignedInUserTracker> m_user;
};

extern const Provider<ChatDraftsNotifier> chatDraftsProvider;

} // namespace corvella
