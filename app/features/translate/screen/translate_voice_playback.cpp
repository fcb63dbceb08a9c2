/*
 * Turns a tap on a translated turn into sound. The path runs from the speaker question through the
 * cache, the voice request and a freshly written file to the player. The steps are coroutines, so
 * the screen may close or another voice may start while one waits, and the flow checks for that
 * when it resumes. The preparing and playing ids change through one setter, which rebuilds the
 * published state and signals only when it differs.
 */
#include "features/translate/screen/translate_voice_playback.h"

#include "audio/audio_player.h"
#include "core/api/api_records.h"
#include "core/l10n/app_localizations.h"
#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_voice_ports.h"
#include "logging/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace corvella {

namespace {

const QString kVoiceTag = QStringLiteral("Translate");

QString voiceReadyButSilentText()
{
    return l10nText("The voice is ready but wouldn’t play.", "အသံ အသင့်ဖြစ်ပေမယ့် ဖွင့်လို့ မရပါ။");
}

QString voiceNotMadeText()
{
    return l10nText("Couldn’t make the voice.", "အသံ ပြုလုပ်လို့ မရခဲ့ပါ။");
}

// Upper-case digits match too; the file name lowers them, so one UUID in either case names one
// file.
bool voiceIdIsUuid(const QString &id)
{
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(id).hasMatch();
}

} // namespace

TranslateVoicePlayback::TranslateVoicePlayback(TranslateScreenController &screen, TranslateVoicePorts &ports,
                                               AudioPlayer &player, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_ports(ports)
    , m_player(&player)
{
    // Only the end of the voice clears what plays: a stop is cleared by whoever stopped it.
    connect(m_player, &AudioPlayer::completed, this, [this] {
        if (m_playingId)
            setIds(m_preparingId, std::nullopt);
    });
    // The voice flags live in the screen's turns, so a changed conversation can change the
    // published state without either id moving.
    connect(&m_screen, &TranslateScreenController::conversationChanged, this, &TranslateVoicePlayback::sync);
}

TranslateVoicePlayback::~TranslateVoicePlayback()
{
    removeFiles();
}

// An id such as "a/b" becomes 64 hex digits, with no separator left in it.
QString TranslateVoicePlayback::voiceFileName(const QString &turnId)
{
    // A server id is no path: anything but a UUID is named by its hash, so it cannot leave the folder.
    const QString name = voiceIdIsUuid(turnId)
        ? turnId.toLower()
        : QString::fromLatin1(QCryptographicHash::hash(turnId.toUtf8(), QCryptographicHash::Sha256).toHex());
    return QStringLiteral("translate_voice_") + name + QStringLiteral(".wav");
}

// Any code that begins with "translate_", such as "translate_off", reads the same to the user as
// "voice_off"; other codes, the empty one included, get the general text.
QString TranslateVoicePlayback::errorTextFor(const QString &code)
{
    if (code == QLatin1String("voice_off") || code.startsWith(QLatin1String("translate_")))
        return l10nText("Voice isn’t available right now.", "အသံကို ယခု မသုံးနိုင်ပါ။");
    return voiceNotMadeText();
}

bool TranslateVoicePlayback::hasCachedVoice(const QString &turnId) const
{
    return m_voiceBytes.contains(turnId) || m_voiceUrls.contains(turnId);
}

// The stop check comes before the preparing check, so the voice that plays can be stopped even
// while another is being prepared; that other one keeps its preparing id.
void TranslateVoicePlayback::play(const TranslateTurn &turn)
{
    if (m_playingId == turn.id) {
        if (m_player)
            m_player->stop();
        setIds(m_preparingId, std::nullopt);
        return;
    }
    if (m_preparingId)
        return;
    // The task is dropped on purpose: a QCoro task starts at once and runs on by itself, and
    // runPlay handles its own exceptions of the standard kind.
    runPlay(turn);
}

void TranslateVoicePlayback::stop()
{
    if (m_player)
        m_player->stop();
    setIds(m_preparingId, std::nullopt);
}

void TranslateVoicePlayback::forgetAll()
{
    stop();
    m_voiceUrls.clear();
    m_voiceBytes.clear();
}

// Another turn's voice plays on. The file already written stays on disk until removeFiles, and a
// later play overwrites it.
void TranslateVoicePlayback::forget(const QString &turnId)
{
    if (m_playingId == turnId)
        stop();
    m_voiceUrls.remove(turnId);
    m_voiceBytes.remove(turnId);
}

// Takes the turn by value, since a reference could dangle once the coroutine is suspended. The
// guarded pointer is tested after the awaits because members must not be touched when the object
// was destroyed meanwhile.
QCoro::Task<> TranslateVoicePlayback::runPlay(TranslateTurn turn)
{
    QPointer<TranslateVoicePlayback> self(this);
    const bool speakerKnown = co_await m_screen.ensureSpeaker();
    // Another voice may have begun while the speaker was asked.
    if (!self || !speakerKnown || m_preparingId)
        co_return;
    const QString id = turn.id;
    bool ready = false;
    try {
        if (!hasCachedVoice(id)) {
            // The playing id is passed back unchanged: an earlier voice goes on until the new file
            // is handed to the player.
            setIds(id, m_playingId);
            co_await fetchVoice(id);
            if (!self)
                co_return;
            m_screen.markVoiced(id);
        }
        // From here a failure means the voice exists but could not be played, which selects the
        // other error text below.
        ready = true;
        // An address is fetched before it plays; that counts as preparing too.
        if (!m_voiceBytes.contains(id))
            setIds(id, m_playingId);
        const QString file = co_await voiceFileFor(id);
        if (!self)
            co_return;
        if (!m_player)
            throw std::runtime_error("the player is gone");
        m_player->setFilePath(file);
        // The ids move before play(), so the completed handler finds an id to clear even if the
        // end is reported at once.
        setIds(std::nullopt, id);
        m_player->play();
    } catch (const TranslateException &error) {
        if (!self)
            co_return;
        setIds(std::nullopt, m_playingId);
        m_ports.showVoiceError(errorTextFor(error.code()));
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        logLine(kVoiceTag, QStringLiteral("voice: ") + QString::fromUtf8(error.what()));
        setIds(std::nullopt, std::nullopt);
        m_ports.showVoiceError(ready ? voiceReadyButSilentText() : voiceNotMadeText());
    }
}

// Leaves the voice in exactly one of the two caches, inline bytes taking precedence over an
// address, or throws and leaves both as they were.
QCoro::Task<> TranslateVoicePlayback::fetchVoice(QString turnId)
{
    QPointer<TranslateVoicePlayback> self(this);
    const QString speaker = m_screen.speaker().value_or(QStringLiteral("female"));
    const QJsonObject reply = co_await m_ports.translateVoice(speaker, turnId);
    if (!self)
        co_return;
    const QString audio = reply.value(QStringLiteral("audio")).toString();
    if (!audio.isEmpty()) {
        const QByteArray bytes = QByteArray::fromBase64(audio.toLatin1());
        // Qt's default decoding skips invalid characters instead of failing, so an empty result is
        // the sign of unusable text.
        if (bytes.isEmpty())
            throw std::runtime_error("the inline voice is not base64");
        m_voiceBytes.insert(turnId, bytes);
        co_return;
    }
    const QString url = co_await signedVoiceUrl(reply);
    if (self)
        m_voiceUrls.insert(turnId, url);
}

// Prefers a freshly signed address for the stored path. A failed signing is only logged, because
// the reply's own "url" can still serve; with neither, it throws. Whichever address wins must pass
// the same check.
QCoro::Task<QString> TranslateVoicePlayback::signedVoiceUrl(QJsonObject reply)
{
    const QString path = reply.value(QStringLiteral("path")).toString();
    QString url;
    if (!path.isEmpty()) {
        try {
            url = co_await m_ports.signedVoiceUrl(path);
        } catch (const std::exception &error) {
            logLine(kVoiceTag, QStringLiteral("voice: signing failed: ") + QString::fromUtf8(error.what()));
        }
    }
    if (url.isEmpty())
        url = reply.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        throw std::runtime_error("the voice reply has no address");
    // A local file, inline data or any other scheme from a reply is never opened.
    if (!m_ports.voiceUrlAllowed(url))
        throw std::runtime_error("the voice address is not allowed");
    co_return url;
}

// An id without inline bytes yields an empty array here, which leads to the download. Downloaded
// bytes are not put in the cache, so each replay from an address fetches them again.
QCoro::Task<QString> TranslateVoicePlayback::voiceFileFor(QString turnId)
{
    QByteArray bytes = m_voiceBytes.value(turnId);
    if (bytes.isEmpty())
        bytes = co_await m_ports.fetchVoice(m_voiceUrls.value(turnId));
    co_return writeVoiceFile(turnId, bytes);
}

QString TranslateVoicePlayback::writeVoiceFile(const QString &turnId, const QByteArray &bytes)
{
    const QString folder = m_ports.voiceFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(voiceFileName(turnId));
    // Written anew before every play, so a clip replaced on disk never plays stale.
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
    // intact. The path is recorded for removal after that succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("the voice file could not be written");
    m_files.insert(path);
    return path;
}

// The arguments may refer to the members themselves. Callers hand a member back in its own place,
// where self-assignment is harmless; crossing the two would read a value already overwritten.
void TranslateVoicePlayback::setIds(const std::optional<QString> &preparing, const std::optional<QString> &playing)
{
    m_preparingId = preparing;
    m_playingId = playing;
    sync();
}

void TranslateVoicePlayback::sync()
{
    TranslateVoiceState state;
    state.loadingId = m_preparingId;
    state.playingId = m_playingId;
    for (const TranslateTurn &turn : m_screen.turns()) {
        if (turn.hasVoice)
            state.voiced.insert(turn.id);
    }
    if (state == m_state)
        return;
    // Stored before the signal, so a handler that reads state() sees the new value.
    m_state = state;
    Q_EMIT voiceChanged();
}

void TranslateVoicePlayback::removeFiles()
{
    // Playback ends before the files are deleted, so none is removed from under a playing voice.
    // The player may already be gone.
    if (m_player)
        m_player->stop();
    for (const QString &path : std::as_const(m_files))
        QFile::remove(path);
    m_files.clear();
}

} // namespace corvella
