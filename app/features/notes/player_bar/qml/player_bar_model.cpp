/*
 * Gives QML the player bar's state as properties and passes the controls on to the note's session.
 * Setting the row builds, updates or drops a session and its transcription partner. Session
 * changes go to refresh, which emits the property signals, and to followBar, which tells the
 * session whether a run is on and hands the resulting bar state back to the transcription. Nothing
 * is built before componentComplete, and without a session the controls do nothing and the getters
 * give neutral values.
 */
#include "features/notes/player_bar/qml/player_bar_model.h"

#include "core/motion/motion_preference.h"
#include "logging/log.h"

#include <QGuiApplication>
#include <QJsonObject>

namespace corvella {

PlayerBarModel::PlayerBarModel(QObject *parent)
    : QObject(parent)
{
    // The desktop's "resumed": the window becomes active again, and a followed job is read once.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_transcription)
            m_transcription->windowActivated();
    });
}

PlayerBarModel::~PlayerBarModel() = default;

void PlayerBarModel::setNoteRow(const QVariantMap &row)
{
    if (m_row == row)
        return;
    m_row = row;
    // Goes out before the rebuild, so a handler of this signal still reads the previous note's id,
    // view and times.
    emit noteRowChanged();
    rebuild();
}

void PlayerBarModel::setHasDock(bool hasDock)
{
    if (m_hasDock == hasDock)
        return;
    m_hasDock = hasDock;
    if (m_session)
        m_session->setHasDock(hasDock);
    emit hasDockChanged();
}

void PlayerBarModel::setTranscribing(bool transcribing)
{
    if (m_transcribing == transcribing)
        return;
    m_transcribing = transcribing;
    followBar();
    emit transcribingChanged();
}

void PlayerBarModel::componentComplete()
{
    m_complete = true;
    if (ProviderScope *scope = ProviderScope::of(this)) {
        m_motion = &scope->read(motionPreferenceProvider);
        connect(m_motion, &MotionPreference::reducedChanged, this, &PlayerBarModel::reducedMotionChanged);
        // reducedMotion may have been read before this point, when the platform's setting
        // answered; from here the preference does.
        emit reducedMotionChanged();
    }
    rebuild();
}

void PlayerBarModel::rebuild()
{
    // QML assigns properties one by one before completion. Those rows are only stored, and
    // componentComplete builds once with the final one.
    if (!m_complete)
        return;
    std::optional<Note> note;
    try {
        note = Note::fromJson(QJsonObject::fromVariantMap(m_row));
    } catch (const std::exception &) {
        if (!m_row.isEmpty())
            logLine(QStringLiteral("PlayerBar"), QStringLiteral("the note's row could not be read"));
    }
    ProviderScope *scope = ProviderScope::of(this);
    if (!note || !scope) {
        // The row model is attached to both objects, so it lets go of them before they are
        // destroyed.
        m_rowModel.attach(nullptr, nullptr);
        m_transcription.reset();
        m_session.reset();
    } else if (m_session && m_session->note().id() == note->id()) {
        // The same note with new data keeps its session and transcription objects, so what they
        // remember, such as the done mark, survives; only another id starts afresh.
        m_session->setNote(*note);
    } else {
        m_rowModel.attach(nullptr, nullptr);
        m_transcription.reset();
        m_session = std::make_unique<PlayerBarSession>(*scope, *note);
        m_transcription = std::make_unique<PlayerBarTranscription>(*scope, note->id());
        m_session->setHasDock(m_hasDock);
        // Qt calls slots in the order they were connected: on a session change the properties are
        // refreshed first, then the transcription hears of it, then the row. The connections end
        // with the objects, so a rebuild needs no disconnect.
        connect(m_session.get(), &PlayerBarSession::changed, this, &PlayerBarModel::refresh);
        connect(m_session.get(), &PlayerBarSession::changed, this, &PlayerBarModel::followBar);
        connect(m_transcription.get(), &PlayerBarTranscription::changed, this, &PlayerBarModel::followBar);
        connect(m_transcription.get(), &PlayerBarTranscription::changed, &m_rowModel, &TranscribeRowModel::refresh);
        connect(m_session.get(), &PlayerBarSession::changed, &m_rowModel, &TranscribeRowModel::refresh);
        m_rowModel.attach(m_session.get(), m_transcription.get());
        // The connections are new, so the first exchange is started by hand; it also brings in a
        // `transcribing` set before the session existed.
        followBar();
        // A job of this note that runs on at the server (after a restart) is taken up after the first frame.
        m_transcription->afterFirstFrame();
    }
    refresh();
}

// Each list has to name the properties that share the signal as NOTIFY; one left out would not
// update in QML when it alone changes. Position is its own group, so a moving playhead leaves
// bindings on length and speed alone.
void PlayerBarModel::refresh()
{
    if (m_note.changedTo({noteId(), noteDurationMs()}))
        emit noteChanged();
    if (m_view.changedTo({view(), inlineCard(), busy()}))
        emit viewChanged();
    if (m_playback.changedTo({isPlaying(), durationMs(), speed()}))
        emit playbackChanged();
    if (m_position.changedTo({positionMs(), progress()}))
        emit positionChanged();
    if (m_fetch.changedTo({fetch(), fetchProgress(), fetchError()}))
        emit fetchChanged();
    if (m_audioFile.changedTo({audioPath(), trimmed()}))
        emit audioFileChanged();
    if (m_dockExpanded.changedTo({dockExpanded()}))
        emit dockExpandedChanged();
}

void PlayerBarModel::followBar()
{
    if (!m_session || !m_transcription)
        return;
    // A run counts whether the page or this note's transcription reports it. The session is told
    // before busy() is asked, so the answer can take the run into account.
    m_session->setTranscribing(m_transcribing || m_transcription->running());
    const bool busy = m_session->busy();
    const bool playerOnly = m_session->hasText() && !busy;
    m_transcription->barChanged(busy, playerOnly, m_session->entry() ? m_session->entry()->transcriptStatus : QString());
}

QString PlayerBarModel::noteId() const { return m_session ? m_session->note().id() : QString(); }
QString PlayerBarModel::view() const
{
    return playerBarViewName(m_session ? m_session->choice().view : PlayerBarView::nothing);
}
bool PlayerBarModel::inlineCard() const { return m_session && m_session->choice().inlineCard; }
bool PlayerBarModel::isPlaying() const { return m_session && m_session->player().isPlaying; }
double PlayerBarModel::positionMs() const { return m_session ? double(m_session->player().position.count()) : 0; }
double PlayerBarModel::durationMs() const { return m_session ? double(m_session->duration().count()) : 0; }
double PlayerBarModel::speed() const { return m_session ? m_session->player().speed : 1.0; }
double PlayerBarModel::progress() const
{
    return m_session ? playbackProgress(m_session->player().position, m_session->duration()) : 0.0;
}
QString PlayerBarModel::fetch() const { return m_session ? m_session->player().fetchName() : QStringLiteral("idle"); }
double PlayerBarModel::fetchProgress() const { return m_session ? m_session->player().fetchProgressOrMinusOne() : -1; }
QString PlayerBarModel::fetchError() const { return m_session ? m_session->player().fetchErrorName() : QString(); }
QString PlayerBarModel::audioPath() const
{
    return m_session && m_session->entry() ? m_session->entry()->trimmedFilePath() : QString();
}
bool PlayerBarModel::busy() const { return m_session && m_session->busy(); }
bool PlayerBarModel::trimmed() const { return m_session && m_session->entry() && m_session->entry()->isTrimmed(); }
bool PlayerBarModel::dockExpanded() const { return m_session && m_session->dockExpanded(); }
void PlayerBarModel::setDockExpanded(bool expanded)
{
    if (m_session)
        m_session->setDockExpanded(expanded);
}
double PlayerBarModel::noteDurationMs() const
{
    if (!m_session)
        return 0;
    const std::optional<double> seconds = m_session->note().audioDurationSeconds();
    // Seconds become milliseconds, so 12.5 gives 12500; a missing, zero or negative length gives
    // 0.
    return seconds && *seconds > 0 ? *seconds * 1000.0 : 0;
}

bool PlayerBarModel::reducedMotion() const
{
    return m_motion ? m_motion->reduced() : MotionPreference::platformReducesMotion();
}

void PlayerBarModel::togglePlay()
{
    if (m_session)
        m_session->togglePlay();
}

void PlayerBarModel::seek(double positionMs)
{
    // The cast drops the fraction: 1234.9 seeks to 1234.
    if (m_session)
        m_session->seek(PlaybackMs(qint64(positionMs)));
}

void PlayerBarModel::back()
{
    if (m_session)
        m_session->skip(-kScrubStep);
}

void PlayerBarModel::forward()
{
    if (m_session)
        m_session->skip(kScrubStep);
}

void PlayerBarModel::setSpeed(double speed)
{
    if (m_session)
        m_session->setSpeed(speed);
}

void PlayerBarModel::tapChip()
{
    if (m_session)
        m_session->tapChip();
}

void PlayerBarModel::toggleDock()
{
    if (m_session)
        m_session->setDockExpanded(!m_session->dockExpanded());
}

void PlayerBarModel::downloadAndPlay()
{
    if (m_session)
        m_session->downloadAndPlay();
}

void PlayerBarModel::retryDownload(bool playWhenDone)
{
    if (m_session)
        m_session->retryDownload(playWhenDone);
}

void PlayerBarModel::cancelDownload()
{
    if (m_session)
        m_session->cancelDownload();
}

void PlayerBarModel::dockLaidOut(double width, double height)
{
    // The session is tested first, so a size laid out without one is not noted by the size
    // reporter, and the same size can still be passed on later.
    if (m_session && m_dockSize.laidOut(QSizeF(width, height)))
        m_session->reportDockHeight(height);
}

} // namespace corvella
