/*
 * Adds up the last seven days of notes, audio and finished to-dos, and words the result for the
 * week card. summariseWeek produces the figures and weekLine joins them with dots, using
 * audioDurationText for the recorded time.
 */
#include "features/home/home_week.h"

#include "core/l10n/app_localizations.h"

#include <cmath>

namespace corvella {

namespace {

constexpr qint64 kWeekUsecs = qint64(604'800) * 1'000'000;

// Brings millisecond times to the microsecond scale of the notes' timestamps, so that both can be
// compared with one cut-off.
qint64 usecsOf(const QDateTime &time)
{
    return time.toMSecsSinceEpoch() * 1000;
}

} // namespace

HomeWeekSummary summariseWeek(const QList<Note> &notes, const std::optional<QList<std::optional<QDateTime>>> &completedAt,
                              const QDateTime &now)
{
    const qint64 cutoff = usecsOf(now) - kWeekUsecs;
    HomeWeekSummary summary;
    for (const Note &note : notes) {
        if (note.createdAt().usecsSinceEpoch() <= cutoff)
            continue;
        ++summary.notes;
        summary.audioSeconds += note.audioDurationSeconds().value_or(0);
    }
    if (completedAt) {
        for (const std::optional<QDateTime> &done : *completedAt) {
            // An absent or invalid completion time is passed over before the comparison, as it has
            // no usable moment.
            if (done && done->isValid() && usecsOf(*done) > cutoff)
                ++summary.doneTodos;
        }
    }
    return summary;
}

QString audioDurationText(const AppLocalizations &l10n, double seconds)
{
    // std::round takes halves away from zero.
    const qint64 minutes = qint64(std::round(seconds / 60.0));
    // 3,930 seconds are 65.5 minutes, rounded to 66, which gives "1 hr 6 min".
    QStringList parts;
    if (minutes > 59)
        parts.append(l10n.text(QString::number(minutes / 60) + QStringLiteral(" hr"),
                               QString::number(minutes / 60) + QStringLiteral(" နာရီ")));
    // The minutes are left out just for full hours: 120 gives "2 hr", while 0 still gives "0 min"
    // and the text is never empty.
    if (minutes < 60 || minutes % 60 > 0)
        parts.append(l10n.text(QString::number(minutes % 60) + QStringLiteral(" min"),
                               QString::number(minutes % 60) + QStringLiteral(" မိနစ်")));
    return parts.join(QLatin1Char(' '));
}

QString weekLine(const AppLocalizations &l10n, const HomeWeekSummary &summary)
{
    const bool my = l10n.isMyanmar();
    const QString notes = QString::number(summary.notes);
    const QString done = QString::number(summary.doneTodos);
    QStringList parts;
    if (my)
        parts.append(QStringLiteral("မှတ်စု ") + notes + QStringLiteral(u"\u00A0ခု"));
    else
        parts.append(summary.notes == 1 ? QStringLiteral("1 note") : notes + QStringLiteral(" notes"));
    // The test is on unrounded seconds: 45 seconds would round to "1 min", but the audio part is
    // left out.
    if (summary.audioSeconds >= 60) {
        const QString duration = audioDurationText(l10n, summary.audioSeconds);
        parts.append(my ? QStringLiteral("အသံ ") + duration : duration + QStringLiteral(" of audio"));
    }
    if (my)
        parts.append(QStringLiteral("ပြီးခဲ့သော လုပ်စရာ ") + done + QStringLiteral(u"\u00A0ခု"));
    else
        parts.append(summary.doneTodos == 1 ? QStringLiteral("1 to-do done") : done + QStringLiteral(" to-dos done"));
    return parts.join(QStringLiteral(" · "));
}

} // namespace corvella
