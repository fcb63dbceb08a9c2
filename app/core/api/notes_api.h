#pragma once

#include "core/api/api_client.h"
#include "core/api/api_records.h"
#include "core/models/note_suggestion.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What the server works out about saved notes: search over them, suggestions, the overview, the names of
// the speakers, and study sets.
class NotesApi : public QObject
{
    Q_OBJECT
public:
    explicit NotesApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<QList<SearchResult>> search(QString query);
    QCoro::Task<std::optional<NoteSuggestions>> noteSuggestions(QString noteId);
    // True when the server answered from its cache.
    QCoro::Task<bool> regenerateOverview(QString noteId, std::optional<QString> language = std::nullopt);
    // Never fails: none on any failure.
    QCoro::Task<std::optional<QJsonArray>> whoSpokeNames(QString noteId);
    QCoro::Task<QJsonObject> applySpeakerRename(QString noteId, QJsonArray renames);
    // Fails with StudySetException.
    QCoro::Task<QJsonObject> studySet(QString kind, QString locale, QString noteId, QString requestId, QString title);

private:
    ApiClient &m_api;
};

} // namespace corvella
