#pragma once

#include "features/notes/player/note_player_controller.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What every note's player reaches: the app's player, local audio store, notes repository, storage and
// network state. Tests replace it with overrideWith.
extern const Provider<NotePlayerServices> notePlayerServicesProvider;

// One controller per note id, disposed once nothing watches it and no download holds it.
extern const ProviderFamily<NotePlayerController, QString> notePlayerProvider;

// Pauses the note's player only when one exists; never makes one.
void pauseNotePlayerIfAny(ProviderScope &scope, const QString &noteId);

// Keeps one note's player alive and counts as one of its listeners while it lives. Views hold one for as
// long as they show the player; a download whose listeners all left still stores the audio but stays silent.
class NotePlayerListener
{
public:
    NotePlayerListener() = default;
    NotePlayerListener(ProviderScope &scope, const QString &noteId);
    NotePlayerListener(NotePlayerListener &&other) noexcept;
    NotePlayerListener &operator=(NotePlayerListener &&other) noexcept;
    ~NotePlayerListener();

    NotePlayerController *get() const { return m_watch.get(); }
    NotePlayerController *operator->() const { return get(); }
    void release();

private:
    ProviderWatch<NotePlayerController> m_watch;
    QPointer<NotePlayerController> m_counted;
};

// The measured height of a note's floating player dock; none until the player bar reports one.
class NotePlayerDockHeight : public QObject
{
    Q_OBJECT
public:
    // Changes smaller than this are layout noise and are not passed on.
    static constexpr double kMinimumChange = 0.5;

    using QObject::QObject;
    const std::optional<double> &height() const { return m_height; }
    // Takes the height when there was none or it moved by more than kMinimumChange.
    void report(double height);

signals:
    void changed();

private:
    std::optional<double> m_height;
};

// Per note id; kept for the life of the app, so that a note reopened lays out at once.
extern const ProviderFamily<NotePlayerDockHeight, QString> notePlayerDockHeightProvider;

} // namespace corvella
