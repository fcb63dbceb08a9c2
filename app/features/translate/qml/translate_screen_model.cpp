#include "translate_screen_model.h"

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
#include "ffmpeg/ffmpeg_runner.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QCoroSignal>

namespace corvella {

namespace {

std::optional<QString> screenAnswerOrNone(const QString &answer)
{
    return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
}

QString screenTextOrEmpty(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

TranslateScreenModel::TranslateScreenModel(QObject *parent)
    : QObject(parent)
{
}

TranslateScreenModel::~TranslateScreenModel()
{
    // The turn flow goes first: it lets go of the recorder and deletes an unfinished clip.
    m_controller.reset();
}

void TranslateScreenModel::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void TranslateScreenModel::attachTo(ProviderScope &scope, std::unique_ptr<MicRecorder> recorder)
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
    m_controller->setLanguages(m_prefs->myLang(), m_prefs->theirPick(), m_prefs->lastHeard(), m_prefs->recent());
    m_controller->setSpeaker(m_prefs->speaker());
    m_controller->setSessionId(screenAnswerOrNone(m_sessionFromRoute));
    connect(m_controller.get(), &TranslateScreenController::flagsChanged, this, &TranslateScreenModel::flagsChanged);
    connect(m_controller.get(), &TranslateScreenController::conversationChanged, this,
            &TranslateScreenModel::conversationChanged);
    connect(m_controller.get(), &TranslateScreenController::languagesChanged, this,
            &TranslateScreenModel::languagesChanged);
    connect(m_controller.get(), &TranslateScreenController::scrollToEnd, this, &TranslateScreenModel::scrollToEnd);
    emit flagsChanged();
    emit conversationChanged();
    emit languagesChanged();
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
    m_sessionFromRoute = sessionId;
    if (m_controller)
        m_controller->setSessionId(screenAnswerOrNone(sessionId));
    emit conversationChanged();
}

QString TranslateScreenModel::buttonState() const
{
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
    return const_cast<TranslateScreenModel *>(this)->maxTurnSeconds();
}

QVariantList TranslateScreenModel::turns() const
{
    QVariantList rows;
    if (!m_controller)
        return rows;
    for (const TranslateTurn &turn : m_controller->turns()) {
        rows << QVariantMap{{QStringLiteral("turnId"), turn.id},
                            {QStringLiteral("fromLang"), turn.fromLang},
                            {QStringLiteral("toLang"), turn.toLang},
                            {QStringLiteral("heard"), turn.heard},
                            {QStringLiteral("translation"), turn.translation},
                            {QStringLiteral("hasVoice"), turn.hasVoice},
                            {QStringLiteral("mine"), turn.fromLang == m_controller->myLang()}};
    }
    return rows;
}

bool TranslateScreenModel::canSave() const
{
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
    if (!m_controller || m_controller->theirPick())
        return {};
    return screenTextOrEmpty(m_controller->lastHeard());
}

QString TranslateScreenModel::newlyFound() const
{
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

void TranslateScreenModel::answerSpeaker(const QString &speaker)
{
    emit speakerAnswered(speaker);
}

void TranslateScreenModel::answerPrivacy(bool mayStart)
{
    emit privacyAnswered(mayStart);
}

void TranslateScreenModel::answerLanguage(const QString &code)
{
    emit languageAnswered(code);
}

void TranslateScreenModel::chooseSpeaker(const QString &speaker)
{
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

QString TranslateScreenModel::timerText(double heldSeconds) const
{
    return TranslateScreenController::timerText(heldSeconds, maxSeconds());
}

int TranslateScreenModel::secondsLeft(double heldSeconds) const
{
    return TranslateScreenController::secondsLeft(heldSeconds, maxSeconds());
}

double TranslateScreenModel::barHeight(double base, double level) const
{
    return TranslateScreenController::barHeight(base, level);
}

QCoro::Task<QJsonObject> TranslateScreenModel::translateTurn(TranslateTurnCall call)
{
    if (!m_scope)
        throw TranslateException(QStringLiteral("failed"), 0);
    TranslationApi &api = m_scope->read(translationApiProvider);
    QJsonObject reply = co_await api.translateTurn(call.audio, call.myLang, call.requestId, call.sessionId,
                                                   call.speaker, call.durationS, call.theirLang);
    co_return reply;
}

void TranslateScreenModel::warmTranslate()
{
    if (m_scope)
        m_scope->read(translationApiProvider).warmTranslate();
}

int TranslateScreenModel::maxTurnSeconds()
{
    const AppConfig config = m_scope ? m_scope->read(appConfigServiceProvider).current() : AppConfig::defaults();
    return config.translate.maxTurnSeconds;
}

QString TranslateScreenModel::temporaryFolder()
{
    return AppFolders::standard().temporaryFolder();
}

QCoro::Task<std::optional<QString>> TranslateScreenModel::askSpeaker()
{
    emit speakerWanted();
    const QString answer = co_await qCoro(this, &TranslateScreenModel::speakerAnswered);
    co_return screenAnswerOrNone(answer);
}

QCoro::Task<bool> TranslateScreenModel::confirmMicPrivacy()
{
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

void TranslateScreenModel::storeTheirs(const QString &code)
{
    if (!m_prefs)
        return;
    m_prefs->setLastHeard(code);
    m_prefs->addRecent(code);
    m_prefs->setLastLang(code);
}

} // namespace corvella
