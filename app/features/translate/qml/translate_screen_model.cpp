/*
 * Joins the translate screen's QML to the turn flow, the voice playback and the conversation
 * actions, and acts as host for them. Properties read from the controller, with fallbacks until
 * attachTo() has built it, and taps are forwarded to whichever part handles them. In the other
 * direction the parts call back here to ask the user something or to reach the server, the
 * preferences and the router. A question raises a flag, emits a "wanted" signal and suspends until
 * the matching answer method emits its own signal.
 */
#include "translate_screen_model.h"

#include "translate_screen_services.h"

#include "app_folders/app_folders.h"
#include "audio/media_backend.h"
#include "core/analytics/analytics.h"
#include "core/api/api_providers.h"
#include "core/api/api_records.h"
#include "core/api/translation_api.h"
#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "core/widgets/app_toast.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "domain/translate/data/translate_prefs.h"
#include "domain/translate/models/translate_languages.h"
#include "features/translate/screen/hold_ticker.h"
#include "features/translate/screen/translate_turn_texts.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include "audio/audio_player.h"
#include "core/l10n/date_format.h"
#include "domain/translate/data/translate_repository.h"

#include <QCoroSignal>

#include <stdexcept>

namespace corvella {

namespace {

// The answer signals carry plain strings, in which an empty one stands for no choice; this turns
// it back into none.
std::optional<QString> screenAnswerOrNone(const QString &answer)
{
    return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
}

// The opposite direction, for properties: a QString cannot say "none", so QML gets an empty one.
QString screenTextOrEmpty(const std::optional<QString> &value) { return value.value_or(QString()); }

} // namespace

TranslateScreenModel::TranslateScreenModel(QObject *parent)
    : QObject(parent)
{
}

TranslateScreenModel::~TranslateScreenModel()
{
    // What stands on the turn flow goes first; then the turn flow lets go of the recorder and deletes an
    // unfinished clip; the player goes last, once nothing plays on it.
    m_actions.reset();
    m_playback.reset();
    m_controller.reset();
    if (m_player)
        m_player->dispose();
}

void TranslateScreenModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

// A null recorder or player is replaced by one made here, so a caller may hand in either, both or
// neither. The parts are built in the order they lean on each other: the controller on the
// recorder, the playback on the controller, the services and the player, the actions on the
// controller and the playback. The destructor takes them down the other way round.
void TranslateScreenModel::attachTo(ProviderScope &scope, std::unique_ptr<MicRecorder> recorder,
                                    std::unique_ptr<AudioPlayer> player)
{
    m_scope = &scope;
    m_prefs = std::make_unique<TranslatePrefs>(&scope.read(preferencesProvider));
    // A recorder of the screen's own, apart from the note recorder's, with the translate clip's settings.
    m_recorder = recorder ? std::move(recorder)
                          : std::make_unique<CaptureRecorder>(std::make_shared<const FfmpegRunner>(),
                                                              makeMicrophoneCapture, audioInputDevices);
    m_controller = std::make_unique<TranslateScreenController>(*this, *m_recorder, [] {
        return std::make_unique<HoldTicker>();
    });
    // The stored choices and the route's values go in before the signals are connected, so QML
    // hears of them together through the emits below and not one by one.
    m_controller->setLanguages(m_prefs->myLang(), m_prefs->theirPick(), m_prefs->lastHeard(), m_prefs->recent());
    m_controller->setSpeaker(m_prefs->speaker());
    m_controller->setSessionId(screenAnswerOrNone(m_sessionFromRoute));
    m_controller->setVoiceOn(m_voiceFromRoute);
    m_player = player ? std::move(player) : makeMediaPlayer();
    m_services = std::make_unique<TranslateScreenServices>(
        scope, [this](const QString &text) { showError(text); }, temporaryFolder());
    m_playback = std::make_unique<TranslateVoicePlayback>(*m_controller, *m_services, *m_player);
    m_actions = std::make_unique<TranslateConversationActions>(*m_controller, *m_playback, *this);
    // The new state is copied into m_voice before voiceChanged goes out, so a handler that reads
    // it does not see the old one.
    connect(m_playback.get(), &TranslateVoicePlayback::voiceChanged, this, [this] {
        m_voice.setState(m_playback->state());
        emit voiceChanged();
    });
    connect(m_controller.get(), &TranslateScreenController::voiceOnChanged, this, &TranslateScreenModel::voiceOnChanged);
    connect(m_controller.get(), &TranslateScreenController::flagsChanged, this, &TranslateScreenModel::flagsChanged);
    connect(m_controller.get(), &TranslateScreenController::conversationChanged, this,
            &TranslateScreenModel::conversationChanged);
    connect(m_controller.get(), &TranslateScreenController::languagesChanged, this,
            &TranslateScreenModel::languagesChanged);
    connect(m_controller.get(), &TranslateScreenController::scrollToEnd, this, &TranslateScreenModel::scrollToEnd);
    // Until now the getters answered with fallbacks; these signals make the bindings read again,
    // this time from the controller.
    emit flagsChanged();
    emit conversationChanged();
    emit languagesChanged();
    emit voiceOnChanged();
    // Comes last, so the session id is set and the connections stand before loading begins, and
    // changes made by the load reach QML.
    m_controller->load();
}

void TranslateScreenModel::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

void TranslateScreenModel::setSessionFromRoute(const QString &sessionId)
{
    if (m_sessionFromRoute == sessionId)
        return;
    // The route's value may come before or after attaching: it is kept for attachTo() to pick up,
    // and passed on directly if the controller already exists.
    m_sessionFromRoute = sessionId;
    if (m_controller)
        m_controller->setSessionId(screenAnswerOrNone(sessionId));
    emit conversationChanged();
}

bool TranslateScreenModel::voiceOn() const
{
    // Before attaching, the route's wish is the answer; afterwards the controller's own switch
    // counts, which the user may have turned since.
    return m_controller ? m_controller->voiceOn() : m_voiceFromRoute;
}

void TranslateScreenModel::setVoiceFromRoute(bool on)
{
    if (m_voiceFromRoute == on)
        return;
    m_voiceFromRoute = on;
    if (m_controller)
        m_controller->setVoiceOn(on);
    // Needed for a change before attaching, when there is no controller whose voiceOnChanged could
    // be passed on.
    emit voiceOnChanged();
}

bool TranslateScreenModel::voiceEnabled() const
{
    // The built-in defaults answer while there is no scope, so a binding gets a usable value from
    // the start.
    return m_scope ? m_scope->read(appConfigServiceProvider).current().translate.voiceEnabled
                   : AppConfig::defaults().translate.voiceEnabled;
}

bool TranslateScreenModel::loading() const
{
    return m_controller && m_controller->isLoading();
}

bool TranslateScreenModel::saving() const
{
    return m_controller && m_controller->isSaving();
}

QString TranslateScreenModel::sessionStamp() const
{
    // A stamp needs a continued conversation with a known start; otherwise the text is empty. In
    // English, three turns begun on March 4 at 9:05 in the morning give a line like "Mar 4 · 9:05
    // AM · 3 turns".
    if (!m_controller || !m_controller->continues() || !m_controller->startedAt())
        return {};
    const QDateTime at = *m_controller->startedAt();
    const AppLocalizations &l10n = l10nForCurrentLocale();
    return monthShortName(l10n, at.date().month()) + QLatin1Char(' ') + QString::number(at.date().day())
        + QStringLiteral(" · ") + formatNoteTimeOfDay(at) + QStringLiteral(" · ")
        + l10n.translateTurnCount(int(m_controller->turns().size()));
}

bool TranslateScreenModel::continues() const
{
    return m_controller && m_controller->continues();
}

QString TranslateScreenModel::preparingId() const
{
    return m_playback ? screenTextOrEmpty(m_playback->preparingId()) : QString();
}

QString TranslateScreenModel::playingId() const
{
    return m_playback ? screenTextOrEmpty(m_playback->playingId()) : QString();
}

QString TranslateScreenModel::buttonState() const
{
    // Without a controller the button is reported at rest, so the view has a valid state to draw.
    return m_controller ? m_controller->buttonStateName() : QStringLiteral("idle");
}

bool TranslateScreenModel::holding() const
{
    return m_controller && m_controller->isHolding();
}

bool TranslateScreenModel::busy() const
{
    return m_controller && m_controller->isBusy();
}

QObject *TranslateScreenModel::level() const
{
    return m_controller ? m_controller->level() : nullptr;
}

QObject *TranslateScreenModel::heldSeconds() const
{
    return m_controller ? m_controller->heldSeconds() : nullptr;
}

int TranslateScreenModel::maxSeconds() const
{
    // maxTurnSeconds() is not const, though it just reads the configuration, so casting const away
    // here changes nothing in the model.
    return const_cast<TranslateScreenModel *>(this)->maxTurnSeconds();
}

QVariantList TranslateScreenModel::turns() const
{
    QVariantList rows;
    if (!m_controller)
        return rows;
    // The maps are copies made on each read, so QML has to read the property again to see a
    // changed turn. "mine" is worked out against the present language: a turn spoken in "my" is
    // mine while myLang() is "my" and moves to the other side once myLang() is something else.
    for (const TranslateTurn &turn : m_controller->turns()) {
        rows << QVariantMap{{QStringLiteral("turnId"), turn.id},
                            {QStringLiteral("fromLang"), turn.fromLang},
                            {QStringLiteral("toLang"), turn.toLang},
                            {QStringLiteral("heard"), turn.heard},
                            {QStringLiteral("translation"), turn.translation},
                            {QStringLiteral("hasVoice"), turn.hasVoice},
                            {QStringLiteral("fixed"), m_controller->fixed().contains(turn.id)},
                            {QStringLiteral("mine"), turn.fromLang == m_controller->myLang()}};
    }
    return rows;
}

bool TranslateScreenModel::canSave() const
{
    // Saving goes by the session id, so turns on screen are not enough while the conversation has
    // no id yet.
    return m_controller && !m_controller->turns().isEmpty() && m_controller->sessionId().has_value();
}

QString TranslateScreenModel::myLang() const
{
    return m_controller ? m_controller->myLang() : QStringLiteral("my");
}

QString TranslateScreenModel::theirPick() const
{
    return m_controller ? screenTextOrEmpty(m_controller->theirPick()) : QString();
}

QString TranslateScreenModel::autoLang() const
{
    // A fixed pick means their language is not being detected, so nothing is reported as found.
    // Without a pick the last heard language is given, or an empty text if none was heard.
    if (!m_controller || m_controller->theirPick())
        return {};
    return screenTextOrEmpty(m_controller->lastHeard());
}

QString TranslateScreenModel::newlyFound() const
{
    // The same rule as in autoLang(): a language found by detection has no meaning next to a fixed
    // pick.
    if (!m_controller || m_controller->theirPick())
        return {};
    return screenTextOrEmpty(m_controller->newlyFound());
}

QString TranslateScreenModel::speaker() const
{
    return m_controller ? screenTextOrEmpty(m_controller->speaker()) : QString();
}

void TranslateScreenModel::press()
{
    if (m_controller)
        m_controller->startHold();
}

void TranslateScreenModel::release()
{
    if (m_controller)
        m_controller->endHold();
}

void TranslateScreenModel::cancel()
{
    if (m_controller)
        m_controller->cancelHold();
}

bool TranslateScreenModel::key(int key, bool pressed, bool autoRepeat)
{
    return m_controller && m_controller->onKey(key, pressed, autoRepeat);
}

// The flag is read and cleared in one step, so a second answer, or one nobody asked for, emits
// nothing. It has to be cleared before the emit, because the signal can resume the waiting
// coroutine, and a new question asked from there would have its flag wiped by a later reset.
void TranslateScreenModel::answerSpeaker(const QString &speaker)
{
    if (std::exchange(m_askingSpeaker, false))
        emit speakerAnswered(speaker);
}

// Guarded like answerSpeaker(), so a sheet that reports its closing twice counts once.
void TranslateScreenModel::answerPrivacy(bool mayStart)
{
    if (std::exchange(m_askingPrivacy, false))
        emit privacyAnswered(mayStart);
}

// askTheirLanguage() and askLanguage() share this flag and signal, so the two must not be waiting
// at the same time: one answer would resume both.
void TranslateScreenModel::answerLanguage(const QString &code)
{
    if (std::exchange(m_askingLanguage, false))
        emit languageAnswered(code);
}

void TranslateScreenModel::chooseSpeaker(const QString &speaker)
{
    // Words other than "female" and "male" are ignored, so neither the preferences nor the
    // controller receives an unknown value.
    if (!m_controller || (speaker != QLatin1String("female") && speaker != QLatin1String("male")))
        return;
    storeSpeaker(speaker);
    m_controller->setSpeaker(speaker);
}

void TranslateScreenModel::openHistory()
{
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/translate/history"));
}

void TranslateScreenModel::toggleVoice()
{
    if (m_controller)
        m_controller->toggleVoice();
}

void TranslateScreenModel::turnOffVoice()
{
    if (m_controller)
        m_controller->setVoiceOn(false);
}

void TranslateScreenModel::pickMine()
{
    if (m_actions)
        m_actions->pickMine();
}

void TranslateScreenModel::pickTheirs()
{
    if (m_actions)
        m_actions->pickTheirs();
}

void TranslateScreenModel::setAuto()
{
    if (m_actions)
        m_actions->setAuto();
}

// The id is looked up among the present turns, so a tap on a row that is gone does nothing. A turn
// whose target language has no voice is passed over in the same way.
void TranslateScreenModel::play(const QString &turnId)
{
    if (!m_controller || !m_playback)
        return;
    for (const TranslateTurn &turn : m_controller->turns()) {
        if (turn.id == turnId && voiceOffered(turn.toLang)) {
            m_playback->play(turn);
            return;
        }
    }
}

void TranslateScreenModel::fix(const QString &turnId)
{
    if (!m_controller || !m_actions)
        return;
    // The loop ends at the first match, so it does not walk on over a list that the call may have
    // changed.
    for (const TranslateTurn &turn : m_controller->turns()) {
        if (turn.id == turnId) {
            m_actions->fix(turn);
            return;
        }
    }
}

void TranslateScreenModel::save()
{
    if (m_actions)
        m_actions->save();
}

void TranslateScreenModel::answerFix(const QString &heardLang, const QString &toLang)
{
    if (std::exchange(m_askingFix, false))
        emit fixAnswered(heardLang, toLang);
}

bool TranslateScreenModel::voiceOffered(const QString &toLang) const
{
    // Both conditions count: the remote switch has to be on and the target language has to have a
    // voice. The language heard plays no part, because the check is made for the translation's
    // side.
    return voiceEnabled() && translateHasVoice(toLang);
}

// Like secondsLeft(), this reads the limit from the configuration at each call, so text and
// countdown work with the same length.
QString TranslateScreenModel::timerText(double heldSeconds) const
{
    return translateTimerText(heldSeconds, maxSeconds());
}

int TranslateScreenModel::secondsLeft(double heldSeconds) const
{
    return translateSecondsLeft(heldSeconds, maxSeconds());
}

double TranslateScreenModel::barHeight(double base, double level) const
{
    return translateBarHeight(base, level);
}

// The call is taken by value, so its audio and texts live in the coroutine's own frame for as long
// as the request is suspended.
QCoro::Task<QJsonObject> TranslateScreenModel::translateTurn(TranslateTurnCall call)
{
    // A missing app is reported with the exception type of the translate calls, so a caller that
    // handles that type covers this case too.
    if (!m_scope)
        throw TranslateException(QStringLiteral("failed"), 0);
    TranslationApi &api = m_scope->read(translationApiProvider);
    QJsonObject reply = co_await api.translateTurn(call.audio, call.myLang, call.requestId, call.sessionId,
                                                   call.speaker, call.durationS, call.theirLang);
    co_return reply;
}

QCoro::Task<TranslateStoredConversation> TranslateScreenModel::storedConversation(QString sessionId)
{
    if (!m_scope)
        throw std::runtime_error("the screen has no app");
    TranslateRepository &repository = m_scope->read(translateRepositoryProvider);
    TranslateStoredConversation stored;
    // The two reads run one after the other. If either throws, the exception leaves the coroutine
    // and no half-filled conversation is returned.
    stored.session = co_await repository.session(sessionId);
    stored.turns = co_await repository.turns(sessionId);
    co_return stored;
}

void TranslateScreenModel::warmTranslate()
{
    if (m_scope)
        m_scope->read(translationApiProvider).warmTranslate();
}

int TranslateScreenModel::maxTurnSeconds()
{
    // Before attaching, the limit comes from the defaults, so the timer functions have a length to
    // count against.
    const AppConfig config = m_scope ? m_scope->read(appConfigServiceProvider).current() : AppConfig::defaults();
    return config.translate.maxTurnSeconds;
}

QString TranslateScreenModel::temporaryFolder()
{
    return AppFolders::standard().temporaryFolder();
}

QCoro::Task<std::optional<QString>> TranslateScreenModel::askSpeaker()
{
    // The flag goes up before the signal, so that the answer is accepted. The view has to answer
    // after its handler has returned: the wait for speakerAnswered begins once the emit is over,
    // and an earlier signal would go unheard.
    m_askingSpeaker = true;
    emit speakerWanted();
    const QString answer = co_await qCoro(this, &TranslateScreenModel::speakerAnswered);
    co_return screenAnswerOrNone(answer);
}

QCoro::Task<bool> TranslateScreenModel::confirmMicPrivacy()
{
    // The caller stays suspended until answerPrivacy() is called, so a dismissed sheet has to
    // answer as well, with false.
    m_askingPrivacy = true;
    emit privacyWanted();
    const bool mayStart = co_await qCoro(this, &TranslateScreenModel::privacyAnswered);
    co_return mayStart;
}

QCoro::Task<std::optional<QString>> TranslateScreenModel::askTheirLanguage(QString myLang, QStringList recent)
{
    const QString subtitle = l10nText("You spoke ", "သင်ပြောခဲ့တာ ") + translateNativeName(myLang)
        // The semicolon is escaped: the check of the app's text pairs reads them as lists, which it would split.
        + l10nText(". Pick their language once\x3B we remember it on this phone.",
                   " ဖြစ်ပါတယ်။ သူတို့ဘာသာကို တစ်ခါရွေးပါ၊ ဒီစက်မှာ မှတ်ထားပါမယ်။");
    m_askingLanguage = true;
    // current is empty, so the picker opens with no line checked. Their own language is excluded
    // because it cannot be the target, and since Auto is offered the answer can be the Auto code
    // instead of a language.
    emit languageWanted(QVariantMap{{QStringLiteral("current"), QString()},
                                    {QStringLiteral("exclude"), myLang},
                                    {QStringLiteral("recent"), recent},
                                    {QStringLiteral("allowAuto"), true},
                                    {QStringLiteral("title"), l10nText("Translate into which language?",
                                                                        "ဘယ်ဘာသာကို ပြန်မလဲ။")},
                                    {QStringLiteral("subtitle"), subtitle}});
    const QString answer = co_await qCoro(this, &TranslateScreenModel::languageAnswered);
    co_return screenAnswerOrNone(answer);
}

void TranslateScreenModel::showError(const QString &text)
{
    // A toast needs the view to appear on; while none is set, the message is dropped.
    if (m_view)
        AppToast::error(m_view, text);
}

void TranslateScreenModel::showMicrophoneOff()
{
    // The desktop capture reports a missing permission only as a failed start; this shows when it does say so.
    showError(l10nText("The microphone is off for Corvella. Turn it on in Settings.",
                       "Corvella အတွက် မိုက်ခရိုဖုန်း ပိတ်ထားပါတယ်။ ဆက်တင်ထဲမှာ ဖွင့်ပါ။"));
}

void TranslateScreenModel::track(const QString &event, const QVariantMap &properties)
{
    if (m_scope)
        m_scope->read(analyticsProvider).trackDetached(event, properties);
}

void TranslateScreenModel::storeSpeaker(const QString &speaker)
{
    if (m_prefs)
        m_prefs->setSpeaker(speaker);
}

// One code updates three preferences: the last heard language, the recent list and the last
// language. The last of these is what the home row reads again once the translate screen is
// closed.
void TranslateScreenModel::storeTheirs(const QString &code)
{
    if (!m_prefs)
        return;
    m_prefs->setLastHeard(code);
    m_prefs->addRecent(code);
    m_prefs->setLastLang(code);
}

void TranslateScreenModel::stopVoice()
{
    if (m_playback)
        m_playback->stop();
}

// Goes through the same voiceOffered() check as play(), so a turn without a voice stays silent
// whichever way playback is requested. The turn is handed over directly and needs no lookup by id.
void TranslateScreenModel::playVoice(const TranslateTurn &turn)
{
    if (m_playback && voiceOffered(turn.toLang))
        m_playback->play(turn);
}

void TranslateScreenModel::forgetVoices()
{
    if (m_playback)
        m_playback->forgetAll();
}

QCoro::Task<std::optional<QString>> TranslateScreenModel::askLanguage(TranslateLangQuestion question)
{
    // Uses the same signal and answer as askTheirLanguage(), but the caller supplies the texts,
    // the current code and whether Auto is offered. It also adds a footer, a key the other
    // question does not send.
    m_askingLanguage = true;
    emit languageWanted(QVariantMap{{QStringLiteral("current"), question.current},
                                    {QStringLiteral("exclude"), question.exclude},
                                    {QStringLiteral("recent"), question.recent},
                                    {QStringLiteral("allowAuto"), question.allowAuto},
                                    {QStringLiteral("title"), question.title},
                                    {QStringLiteral("subtitle"), question.subtitle},
                                    {QStringLiteral("footer"), question.footer}});
    const QString answer = co_await qCoro(this, &TranslateScreenModel::languageAnswered);
    co_return screenAnswerOrNone(answer);
}

QCoro::Task<std::optional<TranslateFixChoice>> TranslateScreenModel::askFix(QString heardLang, QString myLang,
                                                                             std::optional<QString> theirLang,
                                                                             QString toLang)
{
    m_askingFix = true;
    emit fixWanted(QVariantMap{{QStringLiteral("heardLang"), heardLang},
                               {QStringLiteral("myLang"), myLang},
                               {QStringLiteral("theirLang"), theirLang.value_or(QString())},
                               {QStringLiteral("toLang"), toLang}});
    // A signal with two arguments is awaited as a tuple in the order of its arguments: the
    // language heard first, then the target.
    const auto [heard, to] = co_await qCoro(this, &TranslateScreenModel::fixAnswered);
    // A correction needs both languages, so an answer with either one empty counts as dismissed.
    if (heard.isEmpty() || to.isEmpty())
        co_return std::nullopt;
    co_return TranslateFixChoice{heard, to};
}

// The three arguments are all strings, so the compiler would not notice two of them swapped: the
// language heard, the target, then the turn's id.
QCoro::Task<QJsonObject> TranslateScreenModel::translateFix(QString heardLang, QString toLang, QString turnId)
{
    if (!m_scope)
        throw TranslateException(QStringLiteral("failed"), 0);
    QJsonObject reply = co_await m_scope->read(translationApiProvider).translateFix(heardLang, toLang, turnId);
    co_return reply;
}

// Here too the order is easy to mix up, since the session id stands between the two speaker
// labels. A failure is thrown to the caller, and the new note's id is returned for openNote() to
// use.
QCoro::Task<QString> TranslateScreenModel::translateSaveNote(QString meLabel, QString sessionId, QString themLabel)
{
    if (!m_scope)
        throw TranslateException(QStringLiteral("failed"), 0);
    QString noteId = co_await m_scope->read(translationApiProvider).translateSaveNote(meLabel, sessionId, themLabel);
    co_return noteId;
}

void TranslateScreenModel::openNote(const QString &noteId)
{
    const QString route = TranslateScreenServices::noteRouteFor(noteId);
    // An empty route means the id was not accepted as a note id. The user is then told that saving
    // failed, and the router is left alone.
    if (route.isEmpty()) {
        logLine(QStringLiteral("Translate"), QStringLiteral("the saved note's id is not a note id"));
        showError(l10nText("Couldn’t save the note — try again.", "မှတ်စု သိမ်းလို့ မရခဲ့ပါ — ထပ်စမ်းကြည့်ပါ။"));
        return;
    }
    if (m_scope)
        m_scope->read(appRouterProvider).router().push(route);
}

void TranslateScreenModel::storeMyLang(const QString &code)
{
    if (m_prefs)
        m_prefs->setMyLang(code);
}

// None is passed on as it is: it stands for no fixed pick, the case in which autoLang() reports
// the last heard language.
void TranslateScreenModel::storeTheirPick(const std::optional<QString> &code)
{
    if (m_prefs)
        m_prefs->setTheirPick(code);
}

} // namespace corvella
