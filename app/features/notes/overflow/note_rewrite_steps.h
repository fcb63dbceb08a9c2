#pragma once

#include "core/api/api_records.h"
#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What a rewrite of a note goes through: the server's rewrite, the versions, the note's columns, the
// analytics, the reveal on the page and the notes list.
class NoteRewriteSteps
{
public:
    virtual ~NoteRewriteSteps() = default;

    virtual QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) = 0;
    // Keeps the replaced text as a version; a failure is only logged.
    virtual QCoro::Task<> insertVersion(QJsonObject row) = 0;
    // Throws when refused.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) = 0;
    virtual void track(QString name, QVariantMap parameters) = 0;
    // The word-by-word reveal of the new text; completes when it has finished or stopped.
    virtual QCoro::Task<> reveal(QString noteId, QString text) = 0;
    virtual QCoro::Task<> refreshOne(QString noteId) = 0;
    virtual void reloadVersions(QString noteId) = 0;
};

} // namespace corvella
