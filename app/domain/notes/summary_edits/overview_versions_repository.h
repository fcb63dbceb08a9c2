#pragma once

#include "core/models/timestamp.h"
#include "core/state/async_value.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class BackendClient;

// One saved overview of a note, a row of "note_overview_versions".
struct OverviewVersion
{
    QString id = {};
    // "ai" (what the backend wrote, also the snapshot taken before the first hand edit), "edited" or
    // "restored" (the overview a regeneration or a restore replaced).
    QString origin = QStringLiteral("ai");
    std::optional<QString> summary = {};
    std::optional<QString> summaryLength = {};
    Timestamp createdAt = {};

    bool isUserWritten() const;
    // A missing origin reads "ai"; a missing or unreadable created_at reads as now. Throws JsonFormatException
    // without an id.
    static OverviewVersion fromJson(const QJsonObject &row);
};

// A note's saved overviews: listing them, taking the snapshot before the first hand edit, and restoring one
// through the backend, which checks that the version's note is the caller's.
class OverviewVersionsRepository
{
public:
    // The client is not owned and must outlive the repository.
    explicit OverviewVersionsRepository(BackendClient *client);

    // Every version of the note, newest first. Errors reach the caller.
    QCoro::Task<QList<OverviewVersion>> list(QString noteId);
    // Whether the note has any version. Errors reach the caller.
    QCoro::Task<bool> hasAny(QString noteId);
    // Puts the version's overview back on its note; the caller reloads the note. Errors reach the caller.
    QCoro::Task<> restore(QString versionId);
    // Stores the note's overview as the backend wrote it, origin "ai". Errors reach the caller.
    QCoro::Task<> insertSnapshot(Note note);

    // The row the snapshot inserts.
    static QJsonObject snapshotRow(const Note &note);

private:
    QPointer<BackendClient> m_client;
};

extern const Provider<OverviewVersionsRepository> overviewVersionsRepositoryProvider;

} // namespace corvella
