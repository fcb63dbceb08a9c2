#pragma once

#include "domain/translate/models/translate_session.h"
#include "domain/translate/models/translate_turn.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class BackendClient;

// The signed-in user's translate conversations ("translate_sessions"), their turns ("translate_turns") and
// their voice clips (bucket "translate-audio", one folder per conversation: "<user id>/<conversation id>").
// The server functions write all of it; the app reads rows and removes whole conversations. Nothing is
// caught here: a failure reaches the caller, whose view says so.
class TranslateRepository : public QObject
{
    Q_OBJECT
public:
    static inline const QString kSessionsTable = QStringLiteral("translate_sessions");
    static inline const QString kTurnsTable = QStringLiteral("translate_turns");
    static inline const QString kBucket = QStringLiteral("translate-audio");
    static constexpr int kSessionLimit = 200;
    // Storage answers a listing in pages of this many objects.
    static constexpr int kListPage = 100;

    // The client is not owned and must outlive the repository.
    explicit TranslateRepository(BackendClient *client, QObject *parent = nullptr);

    // Newest first, at most 200.
    QCoro::Task<QList<TranslateSession>> sessions();
    QCoro::Task<std::optional<TranslateSession>> session(QString id);
    QCoro::Task<std::optional<TranslateSession>> latest();
    // Oldest first, all of them.
    QCoro::Task<QList<TranslateTurn>> turns(QString sessionId);
    // Removes the conversation's voice clips, page by page until none is left, then its row (the backend
    // removes its turns with it). A failure with the clips keeps the row, so the conversation stays listed.
    // Signed out, only the row is asked for.
    QCoro::Task<> remove(TranslateSession session);

private:
    QCoro::Task<> removeClips(QString folder);

    BackendClient *m_client;
};

extern const Provider<TranslateRepository> translateRepositoryProvider;

} // namespace corvella
