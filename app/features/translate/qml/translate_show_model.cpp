/*
 * Derives the voice button's kind, label and enabled state from the shared playback notifier and
 * the turn this model stands for. Nothing derived is stored: each getter reads the notifier
 * afresh, and a single change signal makes the view read them all again. Changes of turn, notifier
 * or playback state run through voiceMoved, which keeps the start time that tap measures against.
 */
#include "translate_show_model.h"

#include "core/l10n/app_localizations.h"
#include "domain/translate/models/translate_languages.h"
#include "translate_voice_notifier.h"

namespace corvella {

TranslateShowModel::TranslateShowModel(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

void TranslateShowModel::setTurnId(const QString &id)
{
    m_turnId = id;
    // Not just the signal: another id can change whether this turn is playing, and with it the
    // start time.
    voiceMoved();
}

void TranslateShowModel::setToLang(const QString &code)
{
    m_toLang = code;
    emit buttonChanged();
}

void TranslateShowModel::setTurnHasVoice(bool hasVoice)
{
    m_turnHasVoice = hasVoice;
    emit buttonChanged();
}

void TranslateShowModel::setVoice(TranslateVoiceNotifier *voice)
{
    if (m_voice == voice)
        return;
    // Otherwise the former notifier would keep driving this button.
    if (m_voice)
        disconnect(m_voice, nullptr, this, nullptr);
    m_voice = voice;
    if (m_voice)
        connect(m_voice, &TranslateVoiceNotifier::stateChanged, this, &TranslateShowModel::voiceMoved);
    voiceMoved();
}

bool TranslateShowModel::playing() const
{
    return m_voice && !m_turnId.isEmpty() && m_voice->state().playingId == m_turnId;
}

void TranslateShowModel::voiceMoved()
{
    // The time is taken once per playback; further state changes while playing keep it, so they
    // can't prolong the guard in tap.
    if (!playing())
        m_playStartedAt.reset();
    else if (!m_playStartedAt)
        m_playStartedAt = m_clock();
    emit buttonChanged();
}

QString TranslateShowModel::buttonKind() const
{
    // Order matters: loading wins over playing, and both win over an existing clip.
    const TranslateVoiceState state = m_voice ? m_voice->state() : TranslateVoiceState{};
    if (!m_turnId.isEmpty() && state.loadingId == m_turnId)
        return QStringLiteral("loading");
    if (playing())
        return QStringLiteral("playing");
    if (m_turnHasVoice || state.voiced.contains(m_turnId))
        return QStringLiteral("replay");
    return QStringLiteral("play");
}

QString TranslateShowModel::buttonLabel() const
{
    const QString kind = buttonKind();
    if (kind == QLatin1String("loading"))
        return l10nText(QStringLiteral("Preparing voice…"), QStringLiteral("အသံ ပြင်ဆင်နေတယ်…"));
    if (kind == QLatin1String("playing"))
        return l10nText(QStringLiteral("Speaking "), QStringLiteral("ပြောနေတယ် ")) + translateNativeName(m_toLang)
            + QStringLiteral("…");
    if (kind == QLatin1String("replay"))
        return l10nText(QStringLiteral("Play again"), QStringLiteral("ပြန်ဖွင့်ရန်"));
    return l10nText(QStringLiteral("Play"), QStringLiteral("ဖွင့်မယ်"), "translate voice");
}

bool TranslateShowModel::buttonEnabled() const
{
    if (!m_voice)
        return true;
    // For turn "a", loading "a" disables the button; loading "b" leaves it enabled only while "a"
    // is playing.
    const std::optional<QString> &loading = m_voice->state().loadingId;
    if (!loading)
        return true;
    // Another turn's clip being prepared holds every button but the one that can stop what is playing.
    return *loading != m_turnId && playing();
}

void TranslateShowModel::tap()
{
    if (!buttonEnabled())
        return;
    // A tap 999 ms after the start is ignored, one at 1000 ms goes through.
    if (playing() && m_playStartedAt && m_playStartedAt->msecsTo(m_clock()) < kStopGuardMs)
        return;
    // The same signal asks for play and for stop; the receiver has to tell them apart.
    emit playRequested();
}

} // namespace corvella
