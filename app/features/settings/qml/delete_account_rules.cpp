/*
 * Turns the reply or error of an account deletion request into what the page shows: the date,
 * whether to mention an e-mail, and the failure message. The functions keep no state, and the
 * current time and online flag are passed in.
 */
#include "features/settings/qml/delete_account_rules.h"

#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "domain/settings/privacy/data_privacy.h"

#include <QJsonValue>
#include <QTimeZone>

namespace corvella {

namespace {

// 604800 seconds, counted from the caller's now.
constexpr qint64 kGraceSeconds = 7 * 24 * 3600;
constexpr qint64 kMyanmarOffsetSeconds = 6 * 3600 + 30 * 60;

} // namespace

QDateTime deletionDateFromReply(const QJsonObject &reply, const QDateTime &now)
{
    // A missing, non-text or unreadable value yields an invalid date, which selects the fallback.
    const QDateTime scheduled = QDateTime::fromString(reply.value(QStringLiteral("scheduled_for")).toString(), Qt::ISODateWithMs);
    return scheduled.isValid() ? scheduled : now.addSecs(kGraceSeconds);
}

bool deletionMentionsEmail(const QJsonObject &reply, const QString &email)
{
    const QJsonValue pending = reply.value(QStringLiteral("already_pending"));
    // Only a JSON true counts as already pending; a missing field or the text "true" does not.
    return !(pending.isBool() && pending.toBool()) && !email.trimmed().isEmpty();
}

QString deletionDateText(const AppLocalizations &l10n, const QDateTime &when)
{
    // 20:00 UTC on the 1st becomes 02:30 on the 2nd. The shifted value is good only for its date,
    // as it no longer names the original moment.
    const QDateTime myanmar = when.toUTC().addSecs(kMyanmarOffsetSeconds);
    return formatLongDate(l10n, myanmar.date());
}

QString deleteFailureMessage(const AppLocalizations &l10n, const std::exception_ptr &error, bool online)
{
    const QString connection = l10n.text(QStringLiteral("Couldn't schedule the deletion. Check your connection and try again."),
                                         QStringLiteral("ဖျက်ဖို့ စီစဉ်လို့ မရသေးပါဘူး။ အင်တာနက်ကို စစ်ပြီး ထပ်စမ်းကြည့်ပါ။"));
    const ClassifiedError classified = classifyError(error);
    // Tested before the online flag, so a broken or timed-out request gets the connection advice
    // even if the device is now offline.
    if (classified.kind == ErrorKind::socket || classified.kind == ErrorKind::timeout)
        return connection;
    if (!online)
        return l10n.text(QStringLiteral("You need to be online to delete your account."),
                         QStringLiteral("အကောင့်ဖျက်ဖို့ အွန်လိုင်း ရောက်နေဖို့ လိုပါတယ်။"));
    // A function status of 503 gets this message; 403 falls through to the connection text.
    if (classified.isFunction() && classified.functionStatus >= 500)
        return l10n.text(QStringLiteral("Something went wrong on our side and nothing was deleted. Try again in a minute."),
                         QStringLiteral("ကျွန်ုပ်တို့ဘက်မှာ အမှားဖြစ်သွားလို့ ဘာမှ မဖျက်ရသေးပါဘူး။ ခဏနေမှ ထပ်စမ်းကြည့်ပါ။"));
    return connection;
}

} // namespace corvella
