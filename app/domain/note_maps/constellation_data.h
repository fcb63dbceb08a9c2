#pragma once

#include "domain/note_maps/constellation_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <stdexcept>

namespace corvella {

class BackendClient;
class CurrentUserNotifier;
class Note;

// What the constellation is drawn from: the notes' titles and times, and the backend's link candidates.
struct ConstellationData
{
    QList<ConstellationNoteInput> notes;
    ConstellationPayload payload;
};

// Asked without a signed-in user.
class ConstellationSignedOut : public std::runtime_error
{
public:
    ConstellationSignedOut() : std::runtime_error("not signed in") {}
};

// Fetches the constellation afresh on every load, nothing kept: the user's newest 200 notes with up to 8
// neighbours each, titled from the notes already loaded and, for the others, from one read of their rows.
class ConstellationDataSource : public QObject
{
    Q_OBJECT
public:
    using LoadedNotes = std::function<QList<Note>()>;

    ConstellationDataSource(BackendClient &client, CurrentUserNotifier &user, LoadedNotes loadedNotes,
        QObject *parent = nullptr);

    // Throws ConstellationSignedOut, or whatever the backend's refusal is.
    QCoro::Task<ConstellationData> load();

private:
    QPointer<BackendClient> m_client;
    QPointer<CurrentUserNotifier> m_user;
    LoadedNotes m_loadedNotes;
};

extern const Provider<ConstellationDataSource> constellationDataProvider;

} // namespace corvella
