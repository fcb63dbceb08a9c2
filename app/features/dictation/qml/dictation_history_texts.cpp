/*
 * Builds the localized texts of the dictation history from plain values: the count line, lengths,
 * day and time labels, and the message and icon of a recording in which nothing was heard. The
 * functions keep no state; language and current time come in as arguments.
 */
#include "features/dictation/qml/dictation_history_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/date_format.h"
#include "core/l10n/date_skeleton.h"

#include <QTimeZone>

#include <cmath>

namespace corvella {

QString dictationHistoryCountLine(const AppLocalizations &l10n, const QList<DictationEntry> &entries)
{
    int count = 0;
    double seconds = 0;
    for (const DictationEntry &entry : entries) {
        if (entry.kind != DictationKind::written)
            continue;
        ++count;
        seconds += entry.seconds;
    }
    if (count == 0)
        return {};
    // Rounded up once, after summing. Three entries of 20 s make 60 s and "1 min", where rounding
    // each would give 3; 90 s makes "2 min".
    const qint64 minutes = qint64(std::ceil(seconds / 60.0));
    return l10n.dictationCount(count) + QStringLiteral(" · ") + QString::number(minutes)
        + l10n.text(QStringLiteral(" min"), QStringLiteral(" မိနစ်"));
}

QString dictationLengthText(double seconds)
{
    // Rounding to whole seconds before splitting keeps the seconds part below 60: 59.6 becomes 60
    // and reads "1:00". Minutes do not roll over into hours, so 3725 s reads "62:05". Negative
    // input counts as 0.
    const qint64 whole = std::llround(std::max(0.0, seconds));
    return QString::number(whole / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString dictationDayLabel(const AppLocalizations &l10n, const QDate &day, const QDateTime &now)
{
    // Today is the date in the time zone that `now` carries.
    const QDate today = now.date();
    if (day == today)
        return l10n.text(QStringLiteral("Today"), QStringLiteral("ဒီနေ့")).toUpper();
    // Calendar arithmetic, so it also holds across the start of a month or year.
    if (day == today.addDays(-1))
        return l10n.text(QStringLiteral("Yesterday"), QStringLiteral("မနေ့က")).toUpper();
    // Noon of the day, so that no clock change moves it to another date.
    const QDateTime noon(day, QTime(12, 0), now.timeZone());
    return latinDigits(formatDateSkeleton(noon, QStringLiteral("MMMEd"), l10n.localeName())).toUpper();
}

QString dictationTimeText(const AppLocalizations &l10n, const QDateTime &at)
{
    return latinDigits(formatDateSkeleton(at, QStringLiteral("jm"), l10n.localeName()));
}

// The verdict is a code, not text for the person. Any code other than the two tested, an empty one
// included, gets the general message.
QString dictationNotHeardMessage(const AppLocalizations &l10n, const QString &verdict)
{
    if (verdict == u"silentMic")
        return l10n.text(QStringLiteral("No sound from the microphone — nothing was sent"),
                         QStringLiteral("မိုက်ခရိုဖုန်းက အသံ မလာပါ — ဘာမှ မပို့ရသေးပါ"));
    if (verdict == u"farOnly")
        return l10n.text(QStringLiteral("Only distant voices — nothing was sent"),
                         QStringLiteral("အဝေးက အသံတွေပဲ ကြားရပါတယ် — ဘာမှ မပို့ရသေးပါ"));
    return l10n.text(QStringLiteral("Didn't hear anything — nothing was sent"),
                     QStringLiteral("ဘာမှ မကြားရပါ — ဘာမှ မပို့ရသေးပါ"));
}

// Tests the same codes as dictationNotHeardMessage(); a new verdict needs a branch in both, or its
// icon and message will disagree.
QString dictationNotHeardIcon(const QString &verdict)
{
    if (verdict == u"silentMic")
        return QStringLiteral("micOff");
    if (verdict == u"farOnly")
        return QStringLiteral("farVoice");
    return QStringLiteral("ear");
}

} // namespace corvella
