#pragma once

// The calls the note page's flows make through the app's services. They stay safe to make after the services or
// the view that made them are gone: a write then fails, a refresh or an event does nothing. The flows' own
// interfaces (the rewrite's writer, the versions' calls, the tier writer) are implemented over it.

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

class NoteColumnWriter;
class ProviderScope;

class NotePageCalls
{
public:
    explicit NotePageCalls(ProviderScope &scope);

    // Writes the note's columns through the column writer; throws when refused or when it is gone.
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) const;
    // Reads the note again into the list.
    QCoro::Task<> refreshOne(QString noteId) const;
    // Records an analytics event without waiting for it.
    void track(QString name, QVariantMap parameters) const;

private:
    QPointer<NoteColumnWriter> m_writer;
    QPointer<ProviderScope> m_scope;
};

} // namespace corvella
