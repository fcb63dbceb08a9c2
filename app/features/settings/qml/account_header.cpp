/*
 * Chooses the texts of the account card's header from the values passed in, keeping no state, and
 * words the joining month in the given language.
 */
#include "features/settings/qml/account_header.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"

namespace corvella {

AccountHeaderLines accountHeaderLines(bool loaded, const std::optional<QString> &displayName,
                                      const std::optional<Timestamp> &createdAt, const QString &email,
                                      const QString &languageCode)
{
    const AppLocalizations &l10n = lookupAppLocalizations(languageCode);
    const QString name = displayName.value_or(QString()).trimmed();
    AccountHeaderLines lines;
    if (loaded)
        lines.firstLine = !name.isEmpty() ? name : !email.isEmpty() ? email : l10n.text("Corvella User", "Corvella အသုံးပြုသူ");
    // With a profile loaded but no name, the e-mail already fills the first line. While loading
    // the first line is empty, so the e-mail may show here.
    if (!email.isEmpty() && (!name.isEmpty() || !loaded))
        lines.emailLine = email;
    if (loaded && createdAt) {
        const QString month = formatJoinDate(*createdAt, languageCode);
        lines.joinedLine = l10n.text(QStringLiteral("Joined ") + month, month + QStringLiteral(" မှာ ဝင်ခဲ့"));
    }
    return lines;
}

QString formatJoinDate(const Timestamp &time, const QString &languageCode)
{
    // The month can depend on the time zone: 31 March 20:00 UTC is already April at UTC+6:30.
    const QDateTime local = time.toDateTime().toLocalTime();
    return latinDigits(formatDateSkeleton(local, QStringLiteral("yMMM"), languageCode));
}

} // namespace corvella
