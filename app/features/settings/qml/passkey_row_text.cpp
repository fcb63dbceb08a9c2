/*
 * Builds the two lines of text of a passkey's row from its record, with the subtitle in the
 * language of the given texts.
 */
#include "features/settings/qml/passkey_row_text.h"

#include "core/l10n/app_localizations.h"
#include "domain/settings/privacy/data_privacy.h"

namespace corvella {

QString passkeyRowTitle(const PasskeyRecord &record)
{
    const QString name = record.friendlyName.trimmed();
    return name.isEmpty() ? QStringLiteral("Passkey") : name;
}

QString passkeyRowSubtitle(const AppLocalizations &l10n, const PasskeyRecord &record)
{
    // The local date can differ from the UTC one: 23:30 UTC at +06:30 is already the next day.
    QString line = l10n.text(QStringLiteral("Added %1"), QStringLiteral("%1 မှာ ထည့်ထားတယ်"))
                       .arg(formatLongDate(l10n, record.createdAt.toLocalTime().date()));
    // A last use that is missing or not a valid time leaves out the separator too.
    if (record.lastUsedAt && record.lastUsedAt->isValid())
        line += QStringLiteral(" · ")
            + l10n.text(QStringLiteral("Last used %1"), QStringLiteral("နောက်ဆုံး သုံးခဲ့တာ %1"))
                  .arg(formatLongDate(l10n, record.lastUsedAt->toLocalTime().date()));
    return line;
}

} // namespace corvella
