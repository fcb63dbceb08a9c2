#pragma once

#include "domain/notes/models/note.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

namespace corvella {

class AnalyticsClient;

// A link could not be made or revoked because the server holds no such note.
class NoteShareError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class NotesRepository;

// Public read-only links to notes: the web base address, "/shared/" and a random token kept in the note's
// share_token column. A note without a token is not shared.
class NoteShareService
{
public:
    using ReplaceLocal = std::function<void(const Note &)>;

    // None of the pointers is owned; all must outlive the service. replaceLocal puts a changed note into the
    // one list of notes.
    NoteShareService(NotesRepository *repository, ReplaceLocal replaceLocal, AnalyticsClient *analytics,
                     QString webBaseUrl);

    // The note's link, minting and saving a token first when it has none. The token is written on the server
    // only, never queued: when this fails, the link the user was told about can never start working later.
    // Throws what the write throws.
    QCoro::Task<QString> ensureShareLink(Note note);
    // Removes the note's token so the old link stops working; nothing when it has none. Written on the server
    // only, like the token: it counts as done only once the server confirmed it. Throws what the write throws.
    QCoro::Task<> revokeShareLink(Note note);

    // 16 bytes of the system's secure random source as 32 lower-case hexadecimal digits.
    static QString mintToken();
    QString urlForToken(const QString &token) const;

private:
    NotesRepository *m_repository;
    ReplaceLocal m_replaceLocal;
    AnalyticsClient *m_analytics;
    QString m_webBaseUrl;
};

} // namespace corvella
