#include "features/notes/player/qml/note_player_view.h"

#include <chrono>

namespace corvella {

using Ms = std::chrono::milliseconds;

NotePlayerView::NotePlayerView(QObject *parent)
    : NoteBoundView(parent)
{
}

void NotePlayerView::attach(ProviderScope *scope)
{
    disconnect(m_stateConnection);
    m_listener.release();
    if (scope) {
        m_listener = NotePlayerListener(*scope, noteId());
        if (NotePlayerController *controller = m_listener.get())
            m_stateConnection = connect(controller, &NotePlayerController::stateChanged, this, &NotePlayerView::stateChanged);
    }
    emit stateChanged();
}

NotePlayerState NotePlayerView::state() const
{
    NotePlayerController *controller = m_listener.get();
    return controller ? controller->state() : NotePlayerState();
}

void NotePlayerView::play()
{
    if (NotePlayerController *controller = m_listener.get())
        controller->play();
}

void NotePlayerView::pause()
{
    if (NotePlayerController *controller = m_listener.get())
        controller->pause();
}

void NotePlayerView::togglePlay()
{
    if (NotePlayerController *controller = m_listener.get())
        controller->togglePlay();
}

void NotePlayerView::seek(double positionMs)
{
    if (NotePlayerController *controller = m_listener.get())
        controller->seek(Ms(qint64(positionMs)));
}

void NotePlayerView::seekBy(double deltaMs)
{
    if (NotePlayerController *controller = m_listener.get())
        controller->seekBy(Ms(qint64(deltaMs)));
}

void NotePlayerView::setSpeed(double speed)
{
    if (NotePlayerController *controller = m_listener.get())
        controller->setSpeed(speed);
}

bool NotePlayerView::download()
{
    NotePlayerController *controller = m_listener.get();
    return controller && controller->download();
}

void NotePlayerView::cancelDownload()
{
    if (NotePlayerController *controller = m_listener.get())
        controller->cancelDownload();
}

void NotePlayerView::clearFetchError()
{
    if (NotePlayerController *controller = m_listener.get())
        controller->clearFetchError();
}

void NotePlayerView::seekAndPlay(double positionMs)
{
    NotePlayerController *controller = m_listener.get();
    if (!controller) {
        emit seekAndPlayFinished(noteSeekResultName(NoteSeekResult::failed));
        return;
    }
    [](QPointer<NotePlayerView> self, QPointer<NotePlayerController> target, Ms position) -> QCoro::Task<> {
        QCoro::Task<NoteSeekResult> seeking = target->seekAndPlay(position);
        const NoteSeekResult result = co_await std::move(seeking);
        if (self)
            emit self->seekAndPlayFinished(noteSeekResultName(result));
    }(this, controller, Ms(qint64(positionMs)));
}

} // namespace corvella
