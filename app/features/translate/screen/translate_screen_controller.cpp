/*
 * Carries one spoken turn from the press to the translated reply. A press goes through
 * runStartHold, beginHold and prepareHold, which ask what must be asked and start the recorder; a
 * release goes through runEndHold, which stops it, reads the clip and hands it to sendTurn and
 * addTurn. The starting, holding and busy flags keep these phases apart, and a release that comes
 * during the start is parked until the start is over. Coroutines that touch members after a wait
 * first check a QPointer to this object, as the screen may have closed.
 */
#include "features/translate/screen/translate_screen_controller.h"

#include "core/api/api_records.h"
#include "core/l10n/app_localizations.h"
#include "domain/audio/metering/capture_integrity.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "domain/translate/models/translate_languages.h"
#include "features/translate/screen/hold_ticker.h"
#include "features/translate/screen/translate_screen_ports.h"
#include "logging/log.h"
#include "random/secure_random.h"

#include <QCoroSignal>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

const QString kHoldTag = QStringLiteral("Translate");

QString holdNeedsLongerText()
{
    return l10nText("Hold the button while you speak.", "စကားပြောနေစဉ် ခလုတ်ကို ဖိထားပါ။");
}

QString noWordsText()
{
    return l10nText("Didn’t catch any words.", "စကားလုံး မကြားရပါ။");
}

bool needsTargetIn(const QJsonObject &reply)
{
    // Only a real boolean true counts; a missing field or the text "true" reads as no.
    return reply.value(QStringLiteral("needsTarget")) == QJsonValue(true);
}

} // namespace

TranslateScreenController::TranslateScreenController(TranslateScreenPorts &ports, MicRecorder &recorder,
                                                     TickerFactory makeTicker, QObject *parent)
    : QObject(parent)
    , m_ports(ports)
    , m_recorder(&recorder)
    , m_tick(makeTicker())
    , m_levelTick(makeTicker())
{
    connect(m_tick.get(), &HoldTicker::ticked, this, &TranslateScreenController::onTick);
    connect(m_levelTick.get(), &HoldTicker::ticked, this, &TranslateScreenController::onLevelTick);
}

TranslateScreenController::~TranslateScreenController()
{
    // The screen closed: whatever is being recorded is dropped with its file.
    if (m_holding && m_recorder)
        m_recorder->release();
    // This also covers a turn still being sent: runEndHold returns early once this object is gone
    // and no longer deletes the file.
    deleteClip();
}

void TranslateScreenController::setLanguages(const QString &myLang, const std::optional<QString> &theirPick,
                                             const std::optional<QString> &lastHeard, const QStringList &recent)
{
    m_myLang = myLang;
    m_theirPick = theirPick;
    // The other side is never my own language.
    m_lastHeard = lastHeard == myLang ? std::nullopt : lastHeard;
    m_recent = recent.mid(0, 4);
    Q_EMIT languagesChanged();
}

void TranslateScreenController::setSpeaker(const std::optional<QString> &speaker)
{
    m_speaker = speaker;
    Q_EMIT languagesChanged();
}

void TranslateScreenController::setSessionId(const std::optional<QString> &sessionId)
{
    m_sessionId = sessionId;
    Q_EMIT conversationChanged();
}

void TranslateScreenController::setVoiceOn(bool on)
{
    m_voiceOn = on;
}

TranslateScreenController::ButtonState TranslateScreenController::buttonState() const
{
    // beginHold sets holding while starting is still set, so listening has to be tested first.
    if (m_holding)
        return ButtonState::listening;
    if (m_starting)
        return ButtonState::starting;
    if (m_busy)
        return ButtonState::busy;
    return ButtonState::idle;
}

QString TranslateScreenController::buttonStateName() const
{
    switch (buttonState()) {
    case ButtonState::idle: return QStringLiteral("idle");
    case ButtonState::starting: return QStringLiteral("starting");
    case ButtonState::listening: return QStringLiteral("listening");
    case ButtonState::busy: return QStringLiteral("busy");
    }
    return QStringLiteral("idle");
}

QString TranslateScreenController::errorText(const QString &code)
{
    if (code == QLatin1String("no_speech"))
        return noWordsText();
    if (code == QLatin1String("translate_off"))
        return l10nText("Translate isn’t available right now.", "ဘာသာပြန်ခြင်းကို ယခု မသုံးနိုင်ပါ။");
    if (code == QLatin1String("too_long"))
        return l10nText("That turn was too long. Try shorter turns.", "ပြောတာ ရှည်လွန်းပါတယ်။ တိုတိုပြောကြည့်ပါ။");
    // Any other code, including the "failed" used inside this class, ends here.
    return l10nText("Couldn’t translate that.", "ဘာသာပြန်လို့ မရခဲ့ပါဘူး။");
}

int TranslateScreenController::secondsLeft(double heldSeconds, int maxSeconds)
{
    // Whole tenths first, so 50.0 s held of 60 reads 10 and not 10.000001.
    const int left = int(std::ceil((maxSeconds * 10 - std::lround(heldSeconds * 10)) / 10.0));
    // More than ten seconds left gives 0, which means no countdown. Of 60 s, 49.9 held leaves
    // 10.1, rounded up to 11, so 0; 55.3 held leaves 4.7, shown as 5. A hold past the limit is
    // clamped to 0.
    return left <= 10 ? std::clamp(left, 0, 10) : 0;
}

QString TranslateScreenController::timerText(double heldSeconds, int maxSeconds)
{
    // The small addition keeps a value just under a whole second, such as 64.9999999, from reading
    // one second less. With a limit of 70 s, 65 s held gives 1:05 followed by 5 s left.
    const int whole = int(std::floor(heldSeconds + 1e-6));
    QString text = QString::number(whole / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
    if (const int left = secondsLeft(heldSeconds, maxSeconds); left > 0)
        text += QStringLiteral(" · ") + QString::number(left) + l10nText(" s left", " စက္ကန့် ကျန်");
    return text;
}

double TranslateScreenController::barHeight(double base, double level)
{
    // Even silence keeps 15 percent of the bar: with a base of 1 the height runs from 7.9 at level
    // 0 to 30 at level 1, and levels outside that range are clamped.
    return base * 26 * (std::clamp(level, 0.0, 1.0) * 0.85 + 0.15) + 4;
}

bool TranslateScreenController::onKey(int key, bool pressed, bool autoRepeat)
{
    if (key == Qt::Key_Space) {
        // Held keys repeat as release-press pairs; only the real press and the real release count.
        if (autoRepeat)
            return true;
        // A release also counts while the hold is still starting; endHold then parks it.
        if (pressed && !m_holding && !m_busy && !m_starting)
            startHold();
        else if (!pressed && (m_holding || m_starting))
            endHold();
        // Space reports true even when it changed nothing, such as a press while busy.
        return true;
    }
    // Escape is taken only while there is a hold to cancel; otherwise false is returned.
    if (!pressed || key != Qt::Key_Escape || !(m_holding || m_starting))
        return false;
    cancelHold();
    return true;
}

void TranslateScreenController::startHold()
{
    if (m_holding || m_busy || m_starting)
        return;
    runStartHold();
}

void TranslateScreenController::setFlags(bool starting, bool holding, bool busy)
{
    // Callers pass the current value for a flag they leave alone, so a call that changes nothing
    // stays silent.
    if (m_starting == starting && m_holding == holding && m_busy == busy)
        return;
    m_starting = starting;
    m_holding = holding;
    m_busy = busy;
    Q_EMIT flagsChanged();
}

QCoro::Task<> TranslateScreenController::runStartHold()
{
    QPointer<TranslateScreenController> self(this);
    // Set before the first wait, so that a second press during the questions is refused by
    // startHold.
    setFlags(true, m_holding, m_busy);
    // A release left from an earlier attempt must not end this one.
    m_releaseWhileStarting.reset();
    logLine(kHoldTag, QStringLiteral("hold: starting"));
    m_startWatch.start();
    bool recording = false;
    try {
        recording = co_await beginHold();
    } catch (const std::exception &error) {
        if (self)
            logLine(kHoldTag, QStringLiteral("hold: start failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Starting has to be cleared before endHold or cancelHold is called below, or they would park
    // the release again instead of acting on it.
    setFlags(false, m_holding, m_busy);
    const std::optional<QString> pending = std::exchange(m_releaseWhileStarting, std::nullopt);
    QString line = QStringLiteral("hold: ") + (recording ? QStringLiteral("recording") : QStringLiteral("not started"))
        + QStringLiteral(" after ") + QString::number(m_startWatch.elapsed()) + QStringLiteral(" ms");
    if (pending)
        line += QStringLiteral(" (released while starting: ") + *pending + QStringLiteral(")");
    logLine(kHoldTag, line);
    // If the start failed there is no recording to end, so a parked release is simply dropped.
    if (!recording || !pending)
        co_return;
    if (*pending == QLatin1String("up"))
        endHold();
    else
        cancelHold();
}

// Returns true once the recorder runs and both tickers are going. There is no wait after the
// recorder has started, so the counters are reset and the holding flag is set before any tick can
// arrive.
QCoro::Task<bool> TranslateScreenController::beginHold()
{
    QPointer<TranslateScreenController> self(this);
    const bool ready = co_await prepareHold();
    if (!self || !ready)
        co_return false;
    if (!startRecording())
        co_return false;
    m_ports.mediumHaptic();
    m_level.setValue(0);
    m_levelTick->start(std::chrono::milliseconds(kLevelMs));
    m_ticks = 0;
    m_heldSeconds.setValue(0);
    // The hold clock counts ten ticks a second, so a limit of 60 s becomes 600 ticks.
    m_maxTicks = m_ports.maxTurnSeconds() * 10;
    m_lastWarmTicks = 0;
    m_tick->start(std::chrono::milliseconds(kTickMs));
    // Starting stays set here; runStartHold clears it when this returns.
    setFlags(m_starting, true, m_busy);
    Q_EMIT scrollToEnd();
    co_return true;
}

// Asks for the speaker, the privacy consent and the microphone permission in that order, and stops
// at the first one that is missing. Each may wait on the user, so this object and the recorder are
// checked again before the next step.
QCoro::Task<bool> TranslateScreenController::prepareHold()
{
    QPointer<TranslateScreenController> self(this);
    // A hold that first had to ask who is speaking does not record: the user holds again.
    const bool speakerWasMissing = !m_speaker;
    const bool speakerKnown = co_await ensureSpeaker();
    if (!self || !speakerKnown || speakerWasMissing)
        co_return false;
    const bool privacyAccepted = co_await m_ports.confirmMicPrivacy();
    if (!self || !privacyAccepted || !m_recorder)
        co_return false;
    const bool granted = co_await m_recorder->hasPermission(true);
    if (!self)
        co_return false;
    if (!granted) {
        // Only a refused permission is explained here; closing the speaker or privacy question
        // ends the attempt without a message.
        m_ports.showMicrophoneOff();
        co_return false;
    }
    co_return true;
}

bool TranslateScreenController::startRecording()
{
    // Playback is stopped before the recorder starts, so that a translation being spoken is not
    // recorded with the new turn.
    m_ports.stopVoice();
    m_ports.warmTranslate();
    // The random part gives each hold a file of its own.
    m_clipPath = m_ports.temporaryFolder() + QStringLiteral("/translate_") + secure_random::uuidV4() + QStringLiteral(".m4a");
    RecorderConfig config;
    config.autoGainControl = false;
    config.echoCancellation = false;
    config.noiseSuppression = false;
    try {
        m_recorder->start(config, *m_clipPath);
    } catch (const std::exception &error) {
        logLine(kHoldTag, QStringLiteral("hold: microphone did not start: ") + QString::fromUtf8(error.what()));
        // Forgets the path and removes whatever file was begun, so nothing is left over from a
        // start that failed.
        deleteClip();
        m_ports.showError(errorText(QStringLiteral("failed")));
        return false;
    }
    return true;
}

void TranslateScreenController::onTick()
{
    // A tick that arrives after the hold has ended must not count or end it again.
    if (!m_holding)
        return;
    ++m_ticks;
    m_heldSeconds.setValue(m_ticks / 10.0);
    // Counted from the start of the recording, where startRecording has already made the first
    // warming call.
    if (m_ticks - m_lastWarmTicks >= kWarmEveryTicks) {
        m_lastWarmTicks = m_ticks;
        m_ports.warmTranslate();
    }
    // Whole ticks, so the warning and the end come exactly at their second.
    if (m_ticks == m_maxTicks - 100)
        m_ports.lightHaptic();
    // Reaching the limit acts like a release, so the turn is still sent. With a limit of 60 s the
    // haptic warning comes at tick 500 and the end at tick 600; a limit of ten seconds or less
    // gives no warning.
    if (m_ticks >= m_maxTicks)
        endHold();
}

void TranslateScreenController::onLevelTick()
{
    if (m_recorder)
        m_level.setValue(normalizeAmplitudeForWaveform(m_recorder->takeLevelDbfs()));
}

void TranslateScreenController::stopLevel()
{
    // The poll is stopped before the level is zeroed, or a later tick could raise it again.
    m_levelTick->stop();
    m_level.setValue(0);
}

void TranslateScreenController::endHold()
{
    if (m_starting) {
        // The recorder may not be running yet, so the release is only noted and runStartHold acts
        // on it afterwards. A later cancel overwrites it, so the last one counts.
        m_releaseWhileStarting = QStringLiteral("up");
        return;
    }
    if (!m_holding)
        return;
    runEndHold();
}

QCoro::Task<> TranslateScreenController::runEndHold()
{
    QPointer<TranslateScreenController> self(this);
    logLine(kHoldTag, QStringLiteral("hold: released after ") + QString::number(m_ticks / 10.0, 'f', 1)
                          + QStringLiteral(" s"));
    m_tick->stop();
    stopLevel();
    // Copied before the waits, so the length belongs to this recording.
    const int ticks = m_ticks;
    // Busy from the release on: finishing the file takes a moment, and a new hold must not take over the clip.
    setFlags(m_starting, false, true);
    QString path = co_await stopRecorder();
    if (!self)
        co_return;
    // Without a reported path, after a failed stop or a timeout, the file the recorder was told to
    // write is tried instead.
    if (path.isEmpty())
        path = m_clipPath.value_or(QString());
    co_await finishClip(path, ticks);
    if (!self)
        co_return;
    // The clip goes whatever became of the turn, and before busy is lifted: a new hold would put
    // its own path into the same member.
    deleteClip();
    setFlags(m_starting, m_holding, false);
}

QCoro::Task<> TranslateScreenController::finishClip(QString path, int ticks)
{
    QPointer<TranslateScreenController> self(this);
    // A press too short to hold speech is turned away before the file is read.
    if (path.isEmpty() || ticks < kShortestTicks) {
        m_ports.showError(holdNeedsLongerText());
        co_return;
    }
    const double seconds = ticks / 10.0;
    QByteArray bytes;
    try {
        bytes = co_await readFinishedRecording(path);
    } catch (const std::exception &error) {
        // An unreadable clip is only logged here; the verdict below then judges an empty byte
        // array.
        if (self)
            logLine(kHoldTag, QStringLiteral("hold: clip unreadable: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (verdictForCapturedAudio(bytes, seconds) == AudioCaptureVerdict::empty) {
        m_ports.showError(noWordsText());
        co_return;
    }
    Q_EMIT scrollToEnd();
    co_await sendTurn(bytes, seconds);
}

QCoro::Task<QString> TranslateScreenController::stopRecorder()
{
    if (!m_recorder)
        co_return QString();
    // Connected before the stop: a recorder may announce the finished file from inside stop().
    std::optional<QString> stoppedPath;
    // The lambda writes to a local by reference, so the connection is cut on each way out after
    // the stop call, before that local is gone.
    const QMetaObject::Connection connection = connect(m_recorder, &MicRecorder::stopped, this,
                                                       [&stoppedPath](const QString &path) { stoppedPath = path; });
    try {
        m_recorder->stop();
    } catch (const std::exception &error) {
        logLine(kHoldTag, QStringLiteral("hold: recorder did not stop: ") + QString::fromUtf8(error.what()));
        disconnect(connection);
        co_return QString();
    }
    // If the signal already came from inside stop(), waiting for it again would last the full
    // timeout.
    if (!stoppedPath) {
        QPointer<MicRecorder> recorder = m_recorder;
        // The result of the wait is not used: the lambda was connected earlier and has stored the
        // path by the time this resumes. On a timeout the path stays unset and an empty string is
        // returned.
        co_await qCoro(recorder.data(), &MicRecorder::stopped, AudioService::kStopTimeout);
    }
    disconnect(connection);
    co_return stoppedPath.value_or(QString());
}

void TranslateScreenController::cancelHold()
{
    if (m_starting) {
        // Parked like a release, but replayed as a cancel, so the recording is dropped as soon as
        // it has started.
        m_releaseWhileStarting = QStringLiteral("cancel");
        return;
    }
    if (!m_holding)
        return;
    m_tick->stop();
    stopLevel();
    // Busy is left as it was, since a dropped turn has nothing to finish and the next hold may
    // start at once.
    setFlags(m_starting, false, m_busy);
    // Nothing of a dropped turn is kept: the recorder is let go at once, without waiting for its file.
    if (m_recorder)
        m_recorder->release();
    deleteClip();
}

void TranslateScreenController::deleteClip()
{
    // The path is forgotten before the file is removed, so a second call does nothing.
    const std::optional<QString> path = std::exchange(m_clipPath, std::nullopt);
    if (path && QFile::exists(*path))
        QFile::remove(*path);
}

QCoro::Task<bool> TranslateScreenController::ensureSpeaker()
{
    if (m_speaker)
        co_return true;
    QPointer<TranslateScreenController> self(this);
    const std::optional<QString> chosen = co_await m_ports.askSpeaker();
    // Closing the question leaves the speaker unset, so the next hold asks again.
    if (!self || !chosen)
        co_return false;
    m_ports.storeSpeaker(*chosen);
    setSpeaker(chosen);
    co_return true;
}

QCoro::Task<QJsonObject> TranslateScreenController::turnRequest(QByteArray bytes, std::optional<QString> expected,
                                                               double seconds)
{
    TranslateTurnCall call;
    call.audio = bytes;
    call.myLang = m_myLang;
    // Each call makes a new id, so resending the same audio with a chosen language counts as a
    // request of its own.
    call.requestId = secure_random::uuidV4();
    // Unset until addTurn takes an id from a reply or setSessionId gives one.
    call.sessionId = m_sessionId;
    call.speaker = m_speaker.value_or(QStringLiteral("female"));
    call.durationS = std::round(seconds * 10.0) / 10.0;
    call.theirLang = expected;
    QJsonObject reply = co_await m_ports.translateTurn(call);
    co_return reply;
}

// Sends the clip and, if the reply asks for a target, asks the user for the other language and
// sends the same audio once more. A failure is kept as a code and shown after the try block, in
// one place and only if the screen still exists.
QCoro::Task<> TranslateScreenController::sendTurn(QByteArray bytes, double seconds)
{
    QPointer<TranslateScreenController> self(this);
    std::optional<QString> failedCode;
    try {
        // A pinned language wins over the last heard one; with neither, the request names no other
        // language.
        const std::optional<QString> expected = m_theirPick ? m_theirPick : m_lastHeard;
        QJsonObject reply = co_await turnRequest(bytes, expected, seconds);
        if (!self)
            co_return;
        if (needsTargetIn(reply)) {
            const std::optional<QString> choice = co_await m_ports.askTheirLanguage(m_myLang, m_recent);
            // Closing the sheet or answering Auto gives the turn up without an error message.
            if (!self || !choice || *choice == QLatin1String("auto"))
                co_return;
            // Remembered before the second request, so the choice also serves later turns if that
            // request fails.
            rememberTheirs(*choice);
            reply = co_await turnRequest(bytes, choice, seconds);
            if (!self)
                co_return;
            // Asked twice for the same turn: the server cannot place it.
            if (needsTargetIn(reply))
                throw TranslateException(QStringLiteral("failed"), 200);
        }
        addTurn(reply, seconds);
    } catch (const TranslateException &error) {
        failedCode = error.code();
    } catch (const std::exception &) {
        failedCode = QStringLiteral("failed");
    }
    if (self && failedCode)
        m_ports.showError(errorText(*failedCode));
}

void TranslateScreenController::addTurn(const QJsonObject &reply, double seconds)
{
    const TranslateTurn turn = TranslateTurn::fromJson(reply.value(QStringLiteral("turn")).toObject());
    const QJsonValue session = reply.value(QStringLiteral("sessionId"));
    // A reply without a usable session id leaves the current one in place.
    if (session.isString() && !session.toString().isEmpty())
        m_sessionId = session.toString();
    // Only the first turn sets the start time; later ones keep it.
    if (!m_startedAt)
        m_startedAt = QDateTime::currentDateTime();
    m_turns.append(turn);
    applyAuto(turn);
    Q_EMIT conversationChanged();
    // The length is tracked in whole seconds, so 3.6 is sent as 4.
    m_ports.track(QStringLiteral("translate_turn"),
                  QVariantMap{{QStringLiteral("seconds"), int(std::round(seconds))},
                              {QStringLiteral("voice"), m_voiceOn},
                              {QStringLiteral("auto"), !m_theirPick.has_value()}});
    Q_EMIT scrollToEnd();
    // The reply is spoken only with the voice switched on and a target language that has a voice.
    if (m_voiceOn && translateHasVoice(turn.toLang))
        m_ports.playVoice(turn);
}

void TranslateScreenController::applyAuto(const TranslateTurn &turn)
{
    // Turns in my own language, and a pinned other language, teach nothing.
    if (turn.fromLang.isEmpty() || turn.fromLang == m_myLang || m_theirPick)
        return;
    // Compared before rememberTheirs overwrites the last heard language. With none heard so far,
    // the first one counts as newly found.
    if (turn.fromLang != m_lastHeard)
        m_newlyFound = turn.fromLang;
    rememberTheirs(turn.fromLang);
}

void TranslateScreenController::rememberTheirs(const QString &code)
{
    m_lastHeard = code;
    // Moves the code to the front without repeating it and keeps four. From th, ja, ko, fr,
    // hearing ko gives ko, th, ja, fr, while hearing en gives en, th, ja, ko and drops fr.
    QStringList recent{code};
    for (const QString &earlier : std::as_const(m_recent))
        if (earlier != code)
            recent << earlier;
    m_recent = recent.mid(0, 4);
    m_ports.storeTheirs(code);
    Q_EMIT languagesChanged();
}

} // namespace corvella
