/*
 * Turns the latest translate session into the texts and choices of a start view. The setters store
 * a value and signal a change, and the getters build their result from the stored session on each
 * call. Both choices are maps with the same two keys, so the view can pass either one on in the
 * same way.
 */
#include "translate_start_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "domain/translate/models/translate_languages.h"

#include <QJsonObject>

namespace corvella {

TranslateStartModel::TranslateStartModel(QObject *parent)
    : QObject(parent)
{
}

void TranslateStartModel::setLatest(const TranslateSession &latest)
{
    m_latest = latest;
    emit startChanged();
}

void TranslateStartModel::setLatestRow(const QVariantMap &row)
{
    // Goes through JSON so that a row from the view is parsed by the session's own reader.
    setLatest(TranslateSession::fromJson(QJsonObject::fromVariantMap(row)));
}

void TranslateStartModel::setVoiceOffered(bool offered)
{
    m_voiceOffered = offered;
    emit startChanged();
}

void TranslateStartModel::setVoice(bool on)
{
    m_voice = on;
    emit startChanged();
}

QString TranslateStartModel::flagPair() const
{
    return translateFlag(m_latest.langA) + QStringLiteral(" ⇄ ") + translateFlag(m_latest.langB);
}

QString TranslateStartModel::factsLine() const
{
    return flagPair() + QStringLiteral(" · ") + formatNoteTimeOfDay(m_latest.updatedAt) + QStringLiteral(" · ")
        + l10nForCurrentLocale().translateTurnCount(m_latest.turnCount);
}

QString TranslateStartModel::newLine() const
{
    // A new conversation is also shown with the latest session's language pair.
    return flagPair() + QStringLiteral(" · ")
        + l10nText(QStringLiteral("change languages inside"), QStringLiteral("အထဲမှာ ဘာသာစကား ပြောင်းနိုင်ပါတယ်"));
}

QVariantMap TranslateStartModel::continueChoice() const
{
    // The id is what marks a continuation; newChoice puts null there.
    return QVariantMap{{QStringLiteral("sessionId"), m_latest.id}, {QStringLiteral("voice"), voice()}};
}

QVariantMap TranslateStartModel::newChoice() const
{
    // Null in the view, where a missing value would read as undefined.
    return QVariantMap{{QStringLiteral("sessionId"), QVariant::fromValue(nullptr)}, {QStringLiteral("voice"), voice()}};
}

} // namespace corvella
