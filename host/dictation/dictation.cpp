/*
 * Runs a dictation take from the key press to the text being pasted or copied. m_phase says where
 * the take stands, and setPhase is the single place that changes it, so the overlay's listeners
 * and the Esc shortcut follow along. Microphone work and voice analysis run on m_audioQueue and
 * come back to this object's thread as queued calls. Each take has a number in m_take, and a
 * result carrying an older number is dropped, which is how a cancelled take is kept from affecting
 * the next. There are two ways in: a watched key that can be held, with the text pasted, or in
 * copy mode a global shortcut that toggles, with the text left on the clipboard.
 */
#include "host/dictation/dictation.h"

#include "host/dictation/dictation_error.h"
#include "host/dictation/dictation_shell.h"
#include "host/dictation/voice_check_outcome.h"
#include "host/platform/accessible_tree.h"
#include "host/platform/global_hot_keys.h"
#include "host/platform/key_watch.h"
#include "host/platform/ready_sound.h"
#include "host/platform/settings_pages.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

// The insertion and the shortcut recorder get callbacks instead of values, so they see the take
// number, the mode and the on/off setting as they are at the moment of asking.
Dictation::Dictation(DictationShell &shell, DictationDesktop desktop, AudioCaptureFactory makeMicrophone,
                     std::function<qint64()> clockMs, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_desktop(desktop)
    , m_clockMs(std::move(clockMs))
    , m_target(desktop.tree)
    , m_clipboard(desktop.clipboard)
    , m_insertion(m_target, desktop.paste, m_clipboard, [this] { return m_take; })
    , m_shortcutRecorder(desktop.hotKeys, shell, [this] { return copies() && m_shell.dictationOn(); },
                         [this] { registerShortcut(); })
    , m_microphone(std::move(makeMicrophone))
{
    m_levelTimer.setInterval(kLevelTickMs);
    m_levelTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_levelTimer, &QTimer::timeout, this, &Dictation::levelTick);
    // Single shot, so one call to hide leads to at most one run of hidden.
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &Dictation::hidden);
    connect(&desktop.keys, &KeyWatch::dictationKeyChanged, this, &Dictation::onDictationKey);
    connect(&desktop.keys, &KeyWatch::escapePressed, this, &Dictation::onEscape);
    connect(&desktop.keys, &KeyWatch::otherKeyPressed, this, &Dictation::onOtherKey);
    // Pastes the last received text again without starting a take; before the first text there is
    // nothing to paste.
    connect(&desktop.keys, &KeyWatch::repastePressed, this, [this] {
        if (m_lastText)
            paste(*m_lastText);
    });
    connect(&desktop.hotKeys, &GlobalHotKeys::pressed, this, &Dictation::hotKeyPressed);
    connect(&m_insertion, &DictationInsertion::inserted, this, &Dictation::inserted);
    connect(&m_insertion, &DictationInsertion::anchorFound, this, [this](const QRect &anchor) { m_anchor = anchor; });
    connect(&m_insertion, &DictationInsertion::copyCard, this, [this](const QString &text, const QString &why, bool settings) {
        showCopyCard(text, m_shell.text(why, DictationInsertion::englishReason(why)), settings);
    });
}

Dictation::~Dictation()
{
    // The microphone is closed on the thread that opened it, before it goes.
    m_audioQueue.postAndWait([this] { m_microphone.stop(); });
}

void Dictation::paste(const QString &text)
{
    m_insertion.paste(text);
}

void Dictation::copy(const QString &text)
{
    showOverlay();
    m_clipboard.writePlain(text);
    m_writingSinceMs.reset();
    setPhase(DictationPhase::of(DictationPhase::Kind::copied));
    hide(2500);
}

// Puts the text on the clipboard as well as on the card. The phase is set before showOverlay,
// which reads it to recognise a card and show it without an anchor.
void Dictation::showCopyCard(const QString &text, const QString &why, bool settings)
{
    m_clipboard.writePlain(text);
    m_writingSinceMs.reset();
    setPhase(DictationPhase{DictationPhase::Kind::copyCard, text, {}, why, settings});
    showOverlay();
    hide(15000);
}

// Runs when the insertion reports success. In paste mode this, or the copy card, is what takes the
// phase out of writing after received has handed over the text.
void Dictation::inserted()
{
    m_writingSinceMs.reset();
    setPhase(DictationPhase::of(DictationPhase::Kind::inserted));
    showOverlay();
    hide(1600);
}

void Dictation::copyLastText()
{
    if (!m_lastText)
        return;
    m_clipboard.writePlain(*m_lastText);
    setPhase(DictationPhase::of(DictationPhase::Kind::copied));
    showOverlay();
    hide(1600);
}

void Dictation::openAccessibilitySettings()
{
    m_desktop.settingsPages.open(SettingsPage::accessibility);
    hide(0);
}

void Dictation::openInputMonitoring()
{
    m_desktop.settingsPages.open(SettingsPage::inputMonitoring);
}

QVariantMap Dictation::phaseMap() const
{
    // Indexed by the number of the phase's kind, so the order must match DictationPhase::Kind, and
    // a new kind needs its name added at the same position.
    static const char *const kinds[] = {"idle",      "listening", "writing", "inserted", "copied",
                                        "cancelled", "refused",   "unheard", "copyCard"};
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[int(m_phase.kind)])},
            {QStringLiteral("message"), m_phase.message},
            {QStringLiteral("icon"), m_phase.icon},
            {QStringLiteral("why"), m_phase.why},
            {QStringLiteral("flag"), m_phase.flag}};
}

// A phase equal to the current one is dropped, so flashing the same message twice signals once.
// The new phase is stored before updateEscape and the signal, because both updateEscape and the
// listeners read it from m_phase.
void Dictation::setPhase(DictationPhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = std::move(phase);
    updateEscape();
    Q_EMIT phaseChanged();
}

// Starts only from idle and while no test runs; m_micTestTimer existing is what marks a running
// test. The test takes a take number of its own, so its ticks go quiet once another take begins.
void Dictation::startMicTest()
{
    if (!m_phase.is(DictationPhase::Kind::idle) || m_micTestTimer)
        return;
    const qint64 take = advanceTake();
    m_audioQueue.post([this] {
        try {
            m_microphone.start();
        } catch (const DictationError &failure) {
            // The settings screen then shows a flat level, which says as much.
            logLine(QStringLiteral("Dictation"), QStringLiteral("mic test: ") + failure.description());
        }
    });
    m_micTestStartedMs = m_clockMs();
    m_micTestTimer = std::make_unique<QTimer>();
    m_micTestTimer->setTimerType(Qt::PreciseTimer);
    m_micTestTimer->setInterval(kLevelTickMs);
    connect(m_micTestTimer.get(), &QTimer::timeout, this, [this, take] { micTestTick(take); });
    m_micTestTimer->start();
}

void Dictation::stopMicTest()
{
    if (!m_micTestTimer)
        return;
    m_micTestTimer.reset();
    m_audioQueue.post([this] { m_microphone.stop(); });
    // A level of -1 is sent once, after the timer is gone, to tell the app that the test is over.
    m_shell.send(QStringLiteral("micLevel"), QVariantMap{{QStringLiteral("level"), -1.0}});
}

void Dictation::micTestTick(qint64 take)
{
    if (take != m_take)
        return;
    if (m_clockMs() - m_micTestStartedMs >= kMicTestMs) {
        stopMicTest();
        return;
    }
    m_shell.send(QStringLiteral("micLevel"), QVariantMap{{QStringLiteral("level"), double(m_microphone.level())}});
}

// Any name other than the two tested here, an unknown one included, means the right Alt key.
quint32 Dictation::keysymOfKey(const QString &key)
{
    if (key == QLatin1String("leftOption"))
        return kLeftAlt;
    if (key == QLatin1String("fn"))
        return kFn;
    return kRightAlt;
}

// Reports what is actually held on the desktop, not the setting: the registered shortcut in copy
// mode, the key watch otherwise.
bool Dictation::isWatching() const
{
    return copies() ? m_desktop.hotKeys.has(GlobalHotKeys::dictationShortcut) : m_desktop.keys.watching();
}

// May be called again while already watching, since registerShortcut and the check below return
// early. The accessible tree is followed only after the key watch has started; copy mode does not
// need it, as its text goes to the clipboard.
void Dictation::startWatching()
{
    if (copies()) {
        registerShortcut();
        return;
    }
    if (m_desktop.keys.watching())
        return;
    if (!m_desktop.keys.start(keysymOfKey(m_shell.dictationKey()))) {
        logLine(QStringLiteral("Dictation"), QStringLiteral("the dictation key cannot be watched on this desktop"));
        return;
    }
    m_desktop.tree.follow();
}

// Ends a running take first, then releases both the key watch and the shortcut whichever mode
// applies, so nothing stays held from the other one.
void Dictation::stopWatching()
{
    if (m_phase.is(DictationPhase::Kind::listening) || m_phase.is(DictationPhase::Kind::writing))
        cancel(false);
    // The key's release cannot be seen once the watch stops. Left true, the flag would make
    // onDictationKey drop the next press as a repeat.
    m_keyDown = false;
    m_desktop.keys.stop();
    m_desktop.hotKeys.remove(GlobalHotKeys::dictationShortcut);
    m_desktop.tree.stopFollowing();
}

void Dictation::resume()
{
    if (m_shell.dictationOn())
        startWatching();
}

void Dictation::turnOn()
{
    startWatching();
    // A shortcut that could not be registered is not announced here; settingAnswers reports it
    // through dictationShortcutTaken.
    if (copies() || isWatching())
        return;
    // Said where the user just asked for it, so that the switch staying off is not a mystery.
    logLine(QStringLiteral("Dictation"), QStringLiteral("turned on, but no dictation key can be watched here"));
    flash(label(QStringLiteral("dictNoKeyWatch"), QStringLiteral("This desktop does not let Corvella watch a dictation key")),
          QStringLiteral("hand.raised"), 2500);
}

// dictationOn comes from isWatching, so the app's switch shows whether dictation really listens
// for its key. Building the answer also refreshes the clash list, through clashMaps.
QVariantMap Dictation::settingAnswers() const
{
    const bool keyWatchable =
        !copies() && (m_desktop.keys.watching() || m_desktop.keys.canWatchKey(keysymOfKey(m_shell.dictationKey())));
    return {{QStringLiteral("dictationMode"), copies() ? QStringLiteral("copy") : QStringLiteral("type")},
            {QStringLiteral("inputMonitoring"), keyWatchable}, {QStringLiteral("dictationOn"), isWatching()},
            {QStringLiteral("dictationShortcut"), shortcut().symbol()},
            {QStringLiteral("dictationShortcutTaken"), m_shortcutTaken}, {QStringLiteral("dictationClashes"), m_clashes->clashMaps()}};
}

// Repeated events with the same state, such as key repeat, are dropped. With hands-free on, only
// presses count: the first starts the take, its release does nothing, and the next press finishes
// it. Otherwise the take lasts as long as the key is held.
void Dictation::onDictationKey(bool down)
{
    if (down == m_keyDown)
        return;
    m_keyDown = down;
    if (handsFreeNow()) {
        if (down)
            m_phase.is(DictationPhase::Kind::listening) ? finish() : pressed();
        return;
    }
    down ? pressed() : released();
}

void Dictation::onEscape()
{
    if (!m_phase.is(DictationPhase::Kind::listening) && !m_phase.is(DictationPhase::Kind::writing))
        return;
    // The dictation key may still be down. With the flag cleared, its later release looks like a
    // repeat and does not reach released.
    m_keyDown = false;
    cancel(true);
}

// Counts only while the dictation key is held. Clearing m_keyDown also makes the coming release a
// repeat, so it cannot finish or tap anything.
void Dictation::onOtherKey()
{
    if (m_keyDown)
        m_keyDown = false;
    else
        return;
    // A key typed while the dictation key is held means the user was typing, not dictating.
    if (m_phase.is(DictationPhase::Kind::listening) && !handsFreeNow())
        cancel(false);
}

// A take can begin from any phase but listening and writing, so the user need not wait for the
// last notice to disappear. A recording in progress in the app is answered with a message instead.
void Dictation::pressed()
{
    if (!m_shell.signedIn() || m_phase.is(DictationPhase::Kind::writing) || m_phase.is(DictationPhase::Kind::listening))
        return;
    if (m_shell.recordingStatus() != QLatin1String("idle")) {
        flash(label(QStringLiteral("dictBusy"), QStringLiteral("Finish the recording in progress first.")),
              QStringLiteral("record.circle"), 2500);
        return;
    }
    startTake();
}

// Shows the overlay at once without an anchor and again when the target's position arrives.
// Everything that finishes later carries the take number to be checked against m_take.
void Dictation::startTake()
{
    // Must come first: the test's microphone stop is then queued ahead of this take's start and
    // cannot end the new recording.
    stopMicTest();
    const qint64 take = advanceTake();
    m_anchor.reset();
    QPointer<Dictation> self(this);
    QCoro::connect(m_target.anchor(), this, [self, take](const std::optional<QRect> &anchor) {
        // The answer may come after this object is gone or after another take has begun, and in
        // both cases it is ignored.
        if (self && self->m_take == take && anchor) {
            self->m_anchor = anchor;
            self->showOverlay();
        }
    });
    m_listeningSinceMs = m_clockMs();
    m_listeningHint.reset();
    m_level = 0;
    setPhase(DictationPhase::of(DictationPhase::Kind::listening));
    showOverlay();
    // Made ready now, while the microphone starts, so that it can sound as soon as the microphone is on.
    if (m_desktop.readySound)
        m_desktop.readySound->prepare();
    m_audioQueue.post([this, self, take] {
        QString failure;
        try {
            m_microphone.start();
        } catch (const DictationError &error) {
            // The error is turned into text here, on the audio queue, because an exception cannot
            // travel with the queued call; an empty string means the microphone started.
            failure = error.description();
        }
        QMetaObject::invokeMethod(this, [self, take, failure] {
            if (self)
                self->microphoneStarted(take, failure);
        }, Qt::QueuedConnection);
    });
    startListeningTimers();
}

void Dictation::microphoneStarted(qint64 take, QString failure)
{
    // The key may have been released or the take cancelled while the microphone was starting;
    // neither the sound nor an error message belongs to the user's present situation then.
    if (take != m_take || !m_phase.is(DictationPhase::Kind::listening))
        return;
    if (failure.isEmpty()) {
        if (m_desktop.readySound)
            m_desktop.readySound->play();
        return;
    }
    logLine(QStringLiteral("Dictation"), QStringLiteral("the microphone did not start: ") + failure);
    stopListeningTimers();
    flash(label(QStringLiteral("dictMicFailed"), QStringLiteral("Couldn't turn on the microphone")),
          QStringLiteral("mic.slash"), 2500);
}

// Sends dictationWarm once at the start and notes the time; levelTick repeats it every
// kWarmEveryMs for as long as the take listens.
void Dictation::startListeningTimers()
{
    m_shell.send(QStringLiteral("dictationWarm"), QVariant());
    m_lastWarmMs = m_clockMs();
    m_levelTimer.start();
}

void Dictation::stopListeningTimers()
{
    m_levelTimer.stop();
    m_listeningHint.reset();
}

// Drives all that happens with time during listening: the level shown, the hints, the repeated
// dictationWarm and the end of an overlong take.
void Dictation::levelTick()
{
    if (!m_phase.is(DictationPhase::Kind::listening) || !m_listeningSinceMs)
        return;
    m_level = m_microphone.level();
    Q_EMIT levelChanged();
    const qint64 listened = sinceMs(m_listeningSinceMs);
    std::optional<QString> hint;
    // The countdown hint goes before the "nothing heard" hint, so a silent take near its limit
    // shows the time left. Once three voiced frames are counted, the second hint disappears.
    if (listened >= kSecondsLeftMs)
        hint = label(QStringLiteral("dictSecondsLeft"), QStringLiteral("10 seconds left"));
    else if (listened > kNotHeardYetMs && m_microphone.voicedFrames() < 3)
        hint = label(QStringLiteral("dictNotHeardYet"), QStringLiteral("Nothing heard yet — speak now"));
    // The level changes at each tick but the hint rarely does, so phaseChanged is emitted only
    // when the hint appears, changes or goes.
    if (hint != m_listeningHint) {
        m_listeningHint = hint;
        Q_EMIT phaseChanged();
    }
    if (sinceMs(m_lastWarmMs) >= kWarmEveryMs) {
        m_lastWarmMs = m_clockMs();
        m_shell.send(QStringLiteral("dictationWarm"), QVariant());
    }
    // Ends the take as a release would, so what was said up to the limit is still written down.
    if (listened >= kLongestTakeMs)
        finish();
}

// Tells a hold from a tap. A hold of kTapMs or more finishes the take. A first short tap cancels
// its take and notes the time; the next press starts a new take, and if that one is also tapped
// within kDoubleTapMs of the first release, it goes on hands-free.
void Dictation::released()
{
    if (!m_phase.is(DictationPhase::Kind::listening) || !m_listeningSinceMs)
        return;
    if (sinceMs(m_listeningSinceMs) >= kTapMs) {
        finish();
        return;
    }
    if (m_lastTapAtMs && sinceMs(m_lastTapAtMs) < kDoubleTapMs) {
        // The second of two quick taps: the take goes on without the key held, until the next press.
        m_lastTapAtMs.reset();
        m_sessionHandsFree = true;
        Q_EMIT phaseChanged();
        return;
    }
    m_lastTapAtMs = m_clockMs();
    cancel(false);
}

// Reached from a release, a second press or the time limit. A take shorter than kShortestTakeMs is
// thrown away with a hint on how to use the key; a longer one goes to writing while its audio is
// analysed on the queue.
void Dictation::finish()
{
    if (!m_phase.is(DictationPhase::Kind::listening) || !m_listeningSinceMs)
        return;
    const qint64 lasted = sinceMs(m_listeningSinceMs);
    const qint64 take = m_take;
    stopListeningTimers();
    m_sessionHandsFree = false;
    if (lasted < kShortestTakeMs) {
        m_audioQueue.post([this] { m_microphone.stop(); });
        // The hint follows the way of working: press twice in copy mode or with hands-free on,
        // hold otherwise.
        QString hint = copies() || m_shell.handsFree()
                           ? label(QStringLiteral("dictPressAndSpeak"), QStringLiteral("Press {key}, speak, then press it again"))
                           : label(QStringLiteral("dictHoldAndSpeak"), QStringLiteral("Hold {key} while you speak"));
        flash(hint.replace(QStringLiteral("{key}"), copies() ? shortcut().symbol() : DictationTexts::keyName(m_shell)),
              QStringLiteral("hand.raised"), 2500);
        return;
    }
    m_writingSinceMs = m_clockMs();
    m_level = 0;
    // Set before the work is posted, since checked accepts a result only in the writing phase.
    setPhase(DictationPhase::of(DictationPhase::Kind::writing));
    QPointer<Dictation> self(this);
    m_audioQueue.post([this, self, take] {
        m_microphone.stop();
        // Shared so that the audio needs no copy on its way between threads; the queue stops
        // touching it once the call below is posted.
        auto outcome = std::make_shared<VoiceCheckOutcome>();
        std::vector<qint16> samples = m_microphone.samples();
        // Counted before the vector is moved into the analysis, so the length reported later is
        // that of the whole recording.
        outcome->recordedSamples = qint64(samples.size());
        outcome->result = VoiceCheck::analyze(std::move(samples));
        // Audio is made only for speech. checked relies on this and treats a missing audio as
        // nothing heard.
        if (outcome->result.verdict == VoiceCheck::Verdict::speech) {
            outcome->audio = VoiceCheck::flac(outcome->result.samples);
            outcome->mime = QStringLiteral("audio/flac");
            // WAV stands in when the FLAC encoder gives no result, and the mime type is changed
            // along with it.
            if (!outcome->audio) {
                outcome->audio = VoiceCheck::wav(outcome->result.samples);
                outcome->mime = QStringLiteral("audio/wav");
            }
        }
        QMetaObject::invokeMethod(this, [self, take, outcome] {
            if (self)
                self->checked(take, outcome);
        }, Qt::QueuedConnection);
    });
}

// Sends the audio to the app, and the phase stays at writing until the answer comes through
// received or failed. The take number goes along so that the answer can be matched.
void Dictation::checked(qint64 take, std::shared_ptr<VoiceCheckOutcome> outcome)
{
    if (take != m_take || !m_phase.is(DictationPhase::Kind::writing))
        return;
    if (!outcome->audio) {
        notHeard(*outcome);
        return;
    }
    m_shell.send(QStringLiteral("dictationAudio"),
                 QVariantMap{{QStringLiteral("audio"), *outcome->audio},
                             {QStringLiteral("mime"), outcome->mime},
                             {QStringLiteral("seconds"), double(outcome->recordedSamples) / DictationRecorder::kRate},
                             {QStringLiteral("voice"), outcome->result.summary()},
                             {QStringLiteral("app"), QVariant()},
                             {QStringLiteral("take"), take}});
}

// Tells the app the verdict and the user the reason. A silent microphone and distant voices have
// their own message, and the remaining verdicts share the general one.
void Dictation::notHeard(const VoiceCheckOutcome &outcome)
{
    m_writingSinceMs.reset();
    QString message;
    QString icon;
    switch (outcome.result.verdict) {
    case VoiceCheck::Verdict::silentMic:
        message = label(QStringLiteral("dictNoMic"), QStringLiteral("No sound from the microphone — {mic}"))
                      .replace(QStringLiteral("{mic}"), QStringLiteral("Microphone"));
        icon = QStringLiteral("mic.slash");
        break;
    case VoiceCheck::Verdict::farOnly:
        message = label(QStringLiteral("dictFar"), QStringLiteral("Only distant voices — speak closer to the mic"));
        icon = QStringLiteral("person.wave.2");
        break;
    default:
        message = label(QStringLiteral("dictNoSpeech"), QStringLiteral("Didn't hear anything — try again"));
        icon = QStringLiteral("ear");
        break;
    }
    m_shell.send(QStringLiteral("dictationNotHeard"),
                 QVariantMap{{QStringLiteral("verdict"), VoiceCheck::verdictName(outcome.result.verdict)},
                             {QStringLiteral("voice"), outcome.result.summary()}});
    setPhase(DictationPhase{DictationPhase::Kind::unheard, message, icon, {}, false});
    showOverlay();
    hide(3500);
}

// Accepted only while writing. An answer without a take number is taken as meant for the current
// one; empty or missing text ends the take with a short message.
void Dictation::received(const std::optional<QString> &text, std::optional<qint64> take)
{
    // An answer meant for an earlier take is not typed into this one.
    if (!m_phase.is(DictationPhase::Kind::writing) || (take && *take != m_take))
        return;
    if (text && !text->isEmpty()) {
        // Kept before it is delivered, so copyLastText and the repaste key can still reach the
        // text if the insertion does not succeed.
        m_lastText = text;
        copies() ? copy(*text) : paste(*text);
        return;
    }
    m_writingSinceMs.reset();
    setPhase(DictationPhase{DictationPhase::Kind::refused, label(QStringLiteral("dictNothing"), QStringLiteral("Didn't catch that")), {}, {}, false});
    hide(2000);
}

// The reason given by the app is not used; the user sees one fixed message. Late answers are
// dropped as in received.
void Dictation::failed(const std::optional<QString> &, std::optional<qint64> take)
{
    if (!m_phase.is(DictationPhase::Kind::writing) || (take && *take != m_take))
        return;
    m_writingSinceMs.reset();
    setPhase(DictationPhase{DictationPhase::Kind::refused, label(QStringLiteral("dictFailed"), QStringLiteral("Could not write that down")), {}, {}, false});
    hide(2500);
}

void Dictation::cancel(bool announce)
{
    // Comes first so that everything still under way for the old take, such as its anchor,
    // microphone start or analysis, is out of date when it arrives.
    advanceTake();
    stopListeningTimers();
    m_sessionHandsFree = false;
    // Queued instead of called directly, so that it follows a start still waiting there and the
    // microphone does not stay on.
    m_audioQueue.post([this] { m_microphone.stop(); });
    m_shell.send(QStringLiteral("dictationCancel"), QVariant());
    m_writingSinceMs.reset();
    if (!announce) {
        // Without an announcement the phase is not yet idle on return: the zero timer runs hidden
        // from the event loop, and that sets it.
        hide(0);
        return;
    }
    setPhase(DictationPhase::of(DictationPhase::Kind::cancelled));
    showOverlay();
    hide(1200);
}

// Shows a short message outside the course of a take, using the unheard phase to carry its text
// and icon. The clash notices come through here too.
void Dictation::flash(const QString &message, const QString &icon, int milliseconds)
{
    m_writingSinceMs.reset();
    setPhase(DictationPhase{DictationPhase::Kind::unheard, message, icon, {}, false});
    showOverlay();
    hide(milliseconds);
}

void Dictation::showOverlay()
{
    // Stops the countdown of an earlier message, which would otherwise close the new one. For the
    // same reason a caller must call hide after this, not before.
    m_hideTimer.stop();
    const bool card = m_phase.is(DictationPhase::Kind::copyCard);
    m_overlay->show(card ? std::nullopt : m_anchor, card);
}

void Dictation::hide(int afterMs)
{
    // Starting a running timer restarts it, so the latest call decides: a card due to close in 15
    // seconds closes after 1.6 if hide(1600) follows.
    m_hideTimer.start(afterMs);
}

// The one way back to idle. The fields of the ended take are cleared before the phase changes, so
// listeners to phaseChanged find nothing left over, and setPhase gives up the Esc shortcut.
void Dictation::hidden()
{
    m_overlay->hide();
    m_level = 0;
    m_listeningSinceMs.reset();
    m_writingSinceMs.reset();
    m_anchor.reset();
    setPhase(DictationPhase::idle());
}

// A stored value that cannot be read as a shortcut falls back to the standard one, so callers get
// a usable shortcut in each case.
DictationShortcut Dictation::shortcut() const
{
    return DictationShortcut::fromStored(m_shell.dictationShortcut()).value_or(DictationShortcut::standard());
}

// Returns at once if a shortcut is already registered, without comparing it with the chosen one;
// to change it, the old one has to be removed first.
bool Dictation::registerShortcut()
{
    if (m_desktop.hotKeys.has(GlobalHotKeys::dictationShortcut))
        return true;
    const DictationShortcut chosen = shortcut();
    const std::optional<quint32> keysym = chosen.keysym();
    const bool registered = keysym && m_desktop.hotKeys.add(GlobalHotKeys::dictationShortcut, *keysym, chosen.desktopModifiers());
    // Also set when the chosen shortcut has no keysym, where no registration is even tried.
    m_shortcutTaken = !registered;
    // Runs after the attempt because the clash check looks at whether dictation now holds the
    // shortcut, and probes it only if not.
    m_clashes->refreshClashes(true);
    return registered;
}

// In copy mode Esc is taken from the whole desktop, so it is held just while a take listens or
// writes and given back in any other phase. With a watched key, Esc arrives from KeyWatch and no
// registration is needed.
void Dictation::updateEscape()
{
    const bool running = m_phase.is(DictationPhase::Kind::listening) || m_phase.is(DictationPhase::Kind::writing);
    if (copies() && running) {
        if (!m_desktop.hotKeys.has(GlobalHotKeys::escape) && !m_desktop.hotKeys.add(GlobalHotKeys::escape, kEscapeKeysym, 0)
            && !m_escapeUnwatchedLogged) {
            // Tried again at every change of phase; said once, so that a desktop without grabs does not fill the log.
            m_escapeUnwatchedLogged = true;
            logLine(QStringLiteral("Dictation"), QStringLiteral("Esc cannot be watched here; the shortcut still ends a take"));
        }
        return;
    }
    m_desktop.hotKeys.remove(GlobalHotKeys::escape);
}

// A shortcut reports presses without releases, so one press starts a take and the next finishes
// it. A press during writing reaches pressed, which ignores it.
void Dictation::hotKeyPressed(int id)
{
    if (id == GlobalHotKeys::escape) {
        if (m_phase.is(DictationPhase::Kind::listening) || m_phase.is(DictationPhase::Kind::writing))
            cancel(true);
        return;
    }
    if (id != GlobalHotKeys::dictationShortcut)
        return;
    m_phase.is(DictationPhase::Kind::listening) ? finish() : pressed();
}

QCoro::Task<QVariant> Dictation::recordShortcut()
{
    return m_shortcutRecorder.record();
}

void Dictation::cancelRecording()
{
    m_shortcutRecorder.cancel();
}

} // namespace corvella
