/*
 * Turns a retention setting, a date or an app-lock setting into the choices and texts shown to the
 * user, in English or Burmese. Retention is a number of days: negative or unset keeps audio, 0
 * deletes it once transcribed, and a positive number deletes it by age in the nightly sweep. That
 * is why sweepOn changes which choices are offered and what the messages promise. The functions
 * keep no state.
 */
#include "domain/settings/privacy/data_privacy.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>

namespace corvella {

namespace {

// An unset retention keeps audio longer than any real choice.
constexpr qint64 kForeverDays = qint64(1) << 30;

} // namespace

// Unset and every negative value become -1, so they compare equal; 0 and positive days pass
// unchanged.
qint64 normalisedRetention(std::optional<qint64> days)
{
    return !days || *days < 0 ? -1 : *days;
}

QList<qint64> retentionChoicesFor(std::optional<qint64> current, bool sweepOn)
{
    const qint64 normalised = normalisedRetention(current);
    QList<qint64> kept;
    // Timed choices depend on the sweep, so without it only the current one stays, to keep the
    // user's setting in the list. With the sweep off and 30 stored, a listed 30 remains while
    // other positive values drop out.
    for (const qint64 value : kRetentionChoices) {
        if (sweepOn || value < 1 || value == normalised)
            kept << value;
    }
    return kept;
}

bool retentionDeletesSooner(std::optional<qint64> current, qint64 chosen)
{
    if (chosen < 0)
        return false;
    const qint64 now = !current || *current < 0 ? kForeverDays : *current;
    return chosen < now;
}

QString retentionConfirmBody(const AppLocalizations &l10n, qint64 chosen, bool sweepOn)
{
    // Expects 0 or more: a negative value would land in the timed text as its number of days.
    if (chosen != 0)
        return l10n.text(QStringLiteral("Audio older than %1 days will be deleted for good, starting tonight — including "
                                        "recordings you already have. You won't be able to play it or transcribe it "
                                        "again. Transcripts and notes stay."),
                         QStringLiteral("%1 ရက်ထက် ကြာတဲ့ အသံဖိုင်တွေကို ဒီညကစပြီး အပြီးတိုင် ဖျက်ပါမယ်၊ အခု ရှိပြီးသားတွေလည်း "
                                        "ပါပါတယ်။ ပြန်နားထောင်လို့ရော ထပ်ပြီး စာသားပြောင်းလို့ပါ မရတော့ပါဘူး။ စာသားနဲ့ "
                                        "မှတ်စုတွေကတော့ ကျန်ပါတယ်။"))
            .arg(chosen);
    QString body = l10n.text(QStringLiteral("From now on, each recording is deleted the moment it's transcribed — "
                                            "immediately and permanently. You won't be able to play it or transcribe it "
                                            "again."),
                             QStringLiteral("ဒီကနေစပြီး အသံသွင်းချက်တိုင်းကို စာသားပြောင်းပြီးတာနဲ့ ချက်ချင်း အပြီးတိုင် ဖျက်ပါမယ်။ "
                                            "ပြန်နားထောင်လို့ရော ထပ်ပြီး စာသားပြောင်းလို့ပါ မရတော့ပါဘူး။"));
    // Recordings made before the change are removed by the sweep, so they are mentioned only while
    // it runs.
    if (sweepOn)
        body += QLatin1Char(' ') + l10n.text(QStringLiteral("Recordings you already have are deleted tonight."),
                                             QStringLiteral("အခု ရှိပြီးသား အသံသွင်းချက်တွေကိုလည်း ဒီည ဖျက်ပါမယ်။"));
    return body;
}

QString retentionSavedMessage(const AppLocalizations &l10n, qint64 saved, bool sweepOn)
{
    // The order matters: once negative values and 0 are handled, only timed retention is left, and
    // the sweep decides between its two messages.
    if (saved < 0)
        return l10n.text(QStringLiteral("Saved. Your recordings are kept."),
                         QStringLiteral("သိမ်းပြီးပါပြီ။ အသံသွင်းချက်တွေကို ဆက်သိမ်းထားပါမယ်။"));
    if (saved == 0)
        return l10n.text(QStringLiteral("Saved. Each new recording is deleted once it's transcribed."),
                         QStringLiteral("သိမ်းပြီးပါပြီ။ အသံသွင်းချက် အသစ်တိုင်းကို စာသားပြောင်းပြီးတာနဲ့ ဖျက်ပါမယ်။"));
    if (sweepOn)
        return l10n.text(QStringLiteral("Saved. Older recordings are removed in the nightly clean-up."),
                         QStringLiteral("သိမ်းပြီးပါပြီ။ သတ်မှတ်ချိန်ကျော်တဲ့ အသံသွင်းချက်တွေကို ညစဉ် ရှင်းလင်းချိန်မှာ ဖယ်ရှားပါမယ်။"));
    return l10n.text(QStringLiteral("Timed deletion is paused right now, so your recordings are kept."),
                     QStringLiteral("အချိန်သတ်မှတ်ပြီး ဖျက်တာကို အခု ရပ်ထားလို့ အသံသွင်းချက်တွေကို သိမ်းထားဆဲပါ။"));
}

QString formatLongDate(const AppLocalizations &l10n, const QDate &date)
{
    static const char *const english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char *const burmese[] = {"ဇန်", "ဖေ", "မတ်", "ဧပြီ", "မေ", "ဇွန်", "ဇူလိုင်", "ဩဂုတ်", "စက်", "အောက်", "နို", "ဒီ"};
    // Must come before the lookup: an invalid date has month 0, which would index the tables at
    // -1.
    if (!date.isValid())
        return {};
    const int month = date.month() - 1;
    // 7 March 2026 puts the year first in Burmese and reads "Mar 7, 2026" in English.
    if (l10n.isMyanmar())
        return QStringLiteral("%1 %2 %3 ရက်").arg(date.year()).arg(QString::fromUtf8(burmese[month])).arg(date.day());
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(english[month])).arg(date.day()).arg(date.year());
}

QString appLockStateLabel(const AppLocalizations &l10n, const AppLockSettings &settings)
{
    if (!settings.enabled)
        return l10n.text(QStringLiteral("Off"), QStringLiteral("ပိတ်ထားတယ်"));
    // The delay's label is already in the right language when it fills the placeholder.
    return l10n.text(QStringLiteral("On · %1"), QStringLiteral("ဖွင့်ထားတယ် · %1")).arg(lockAfterLabel(l10n, settings.lockAfterSeconds));
}

QString lockAfterLabel(const AppLocalizations &l10n, int seconds)
{
    if (seconds <= 0)
        return l10n.text(QStringLiteral("Immediately"), QStringLiteral("ချက်ချင်း"));
    // Whole minutes, rounded down but at least 1: 30 and 90 seconds both give 1, and 150 gives 2.
    const int minutes = std::max(1, seconds / 60);
    return minutes == 1 ? l10n.text(QStringLiteral("After 1 minute"), QStringLiteral("1 မိနစ်ကြာရင်"))
                        : l10n.text(QStringLiteral("After %1 minutes"), QStringLiteral("%1 မိနစ်ကြာရင်")).arg(minutes);
}

} // namespace corvella
