#pragma once

// Writes chosen columns of one note and lets the notes list take the row the backend returns. Offline the
// repository keeps the change on this device and queues it; the answer is then the locally changed row.

#include "domain/notes/models/note.h"
#include "providers/provider.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

class NoteColumnWriter : public QObject
{
    Q_OBJECT
public:
    // Without a scope (tests that replace it) it writes nothing.
    explicit NoteColumnWriter(ProviderScope *scope = nullptr, QObject *parent = nullptr);
    ~NoteColumnWriter() override;

    // The saved row, or none when the note no longer exists. Throws when the write is refused.
    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns);
    // Reads the note again and puts it into the list; failures reach the caller.
    virtual QCoro::Task<> refreshOne(QString noteId);

private:
    QPointer<ProviderScope> m_scope;
};

extern const Provider<NoteColumnWriter> noteColumnWriterProvider;

} // namespace corvella
