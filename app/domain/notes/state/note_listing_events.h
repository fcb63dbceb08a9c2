#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// Tells the parts that count notes (the sidebar's and the folder sheets' counts) that the app added a note to
// the list or took one out, or that a page fetched from the backend changed which notes are listed. It outlives every notes list of the app, so that a list built again after a
// sign-out reaches the same listeners without them depending on that list.
class NoteListingEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // folderId: the folder the note lies in, none for an unfiled note.
    void listed(const std::optional<QString> &folderId);
    void unlisted(const std::optional<QString> &folderId);
    // A fetched page listed notes made elsewhere or dropped notes deleted elsewhere: counts are to be taken
    // again.
    void changedOnBackend();
};

extern const Provider<NoteListingEvents> noteListingEventsProvider;

} // namespace corvella
