#pragma once

#include "domain/notes/models/note.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class AppLocalizations;

// What regenerating a note's title reaches: the title service, the notes list and the network check. The
// title controller implements it over its providers; tests write the calls down.
class NoteTitleCalls
{
public:
    virtual ~NoteTitleCalls() = default;

    // A title for a text.
    virtual QCoro::Task<QString> generate(QString text) = 0;
    // Writes only the title of the note.
    virtual QCoro::Task<> rename(QString noteId, QString title) = 0;
    // The note as the list holds it now.
    virtual std::optional<Note> newest(QString noteId) = 0;
    // False after telling the user why not.
    virtual bool online() = 0;
    virtual const AppLocalizations &l10n() = 0;
};

} // namespace corvella
