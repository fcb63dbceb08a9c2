/*
 * Turns a retention value into its label in the language l10n picks. Negative values are caught
 * before the day count, so -1 reads as keep forever, and a single day has its own wording.
 */
#include "domain/settings/privacy/retention_settings.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QString retentionLabel(const AppLocalizations &l10n, std::optional<qint64> days)
{
    if (!days || *days < 0)
        return l10n.text(QStringLiteral("Keep forever"), QStringLiteral("အမြဲ သိမ်းထားမယ်"));
    if (*days == 0)
        return l10n.text(QStringLiteral("Delete right after transcribing"), QStringLiteral("စာသားပြောင်းပြီးတာနဲ့ ဖျက်မယ်"));
    if (*days == 1)
        return l10n.text(QStringLiteral("1 day"), QStringLiteral("1 ရက်"));
    return l10n.text(QStringLiteral("%1 days"), QStringLiteral("%1 ရက်")).arg(*days);
}

} // namespace corvella
