/*
 * Builds a voice memo's title by joining localized parts; the shorter overload uses the current
 * locale.
 */
#include "domain/audio/voice_memo/voice_memo_title.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"

namespace corvella {

QString voiceMemoTitle(const QDateTime &time, const AppLocalizations &l10n)
{
    // Converted before the date is taken: 23:30 UTC belongs to the next day one hour further east.
    const QDateTime local = time.toLocalTime();
    return l10n.text(QStringLiteral("Voice memo — "), QStringLiteral("အသံမှတ်စု — "))
        + monthShortName(l10n, local.date().month()) + QLatin1Char(' ') + QString::number(local.date().day())
        + l10n.text(QStringLiteral(", "), QStringLiteral("၊ ")) + formatNoteTimeOfDay(l10n, local);
}

QString voiceMemoTitle(const QDateTime &time)
{
    return voiceMemoTitle(time, l10nForCurrentLocale());
}

} // namespace corvella
