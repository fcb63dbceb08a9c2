/*
 * Estimates an import's progress from its state and the time passed, and derives the expected
 * duration that the estimate can use. paceOfRow measures one finished import, medianPace reduces
 * such ratios to one pace, and expectedSeconds turns a pace into seconds. snapshot prefers the
 * refining status, then finished parts, then a curve over time.
 */
#include "core/models/import_eta.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace corvella::import_eta {

namespace {

constexpr double kCeilingPercent = 95;

// The lower bound matters when the clock has gone back behind startedAt, which makes the curve
// negative.
double capped(double percent)
{
    return std::clamp(percent, 0.0, kCeilingPercent);
}

QString almostDoneText()
{
    return l10nText(QStringLiteral("Almost done…"), QStringLiteral("ပြီးခါနီးပါပြီ…"));
}

} // namespace

int expectedSeconds(double lengthSeconds, double pace)
{
    // At the default pace, 600 seconds of audio give 0.12 * 600 + 20 = 92. Clamping before the
    // conversion keeps a huge length within int.
    const double raw = std::round(pace * lengthSeconds + 20);
    return int(std::clamp(raw, 15.0, 3600.0));
}

double medianPace(QList<double> ratios)
{
    if (ratios.isEmpty())
        return kDefaultPace;
    std::sort(ratios.begin(), ratios.end());
    // With four ratios the index is 2, so 0.1, 0.2, 0.3 and 0.4 give 0.3.
    return ratios.at(ratios.size() / 2);
}

std::optional<double> paceOfRow(const QString &createdAt, const QString &updatedAt, double audioSeconds)
{
    // Written as a negation so that NaN is refused as well as zero and negative lengths.
    if (!(audioSeconds > 0))
        return std::nullopt;
    const QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    const QDateTime updated = QDateTime::fromString(updatedAt, Qt::ISODateWithMs);
    if (!created.isValid() || !updated.isValid())
        return std::nullopt;
    const double work = double(created.msecsTo(updated)) / 1000;
    if (!(work > 0))
        return std::nullopt;
    const double ratio = work / audioSeconds;
    if (!std::isfinite(ratio) || !(ratio > 0))
        return std::nullopt;
    return ratio;
}

QString remainingText(int seconds)
{
    if (seconds < 1)
        return almostDoneText();
    if (seconds < 60) {
        const QString n = QString::number(seconds);
        return l10nText(QStringLiteral("~") + n + QStringLiteral("s remaining"),
                        QStringLiteral("~") + n + QStringLiteral(" စက္ကန့် ကျန်ပါတယ်"));
    }
    // Rounded up, so 61 seconds read as 2 minutes.
    const QString n = QString::number(qint64(std::ceil(double(seconds) / 60)));
    return l10nText(QStringLiteral("~") + n + QStringLiteral(" min remaining"),
                    QStringLiteral("~") + n + QStringLiteral(" မိနစ် ကျန်ပါတယ်"));
}

ImportEtaSnapshot snapshot(const AudioImportState &state, const QDateTime &now)
{
    if (!state.startedAt)
        return {};
    const double elapsed = double(state.startedAt->msecsTo(now)) / 1000;
    if (state.jobStatus == QStringLiteral("refining"))
        return {.percent = 92, .label = almostDoneText(), .source = ImportEtaSource::refining};
    const int done = state.completedChunks.value_or(0);
    const int total = state.totalChunks.value_or(0);
    // Needs at least one finished part to measure by, which also avoids dividing by zero. With 2
    // of 4 parts done after 60 seconds, a part takes 30, so 60 seconds remain and the percentage
    // is 47.5. Once all parts are done, the curve below takes over.
    if (total > 1 && done > 0 && done < total) {
        const double perPart = elapsed / done;
        const int remaining = int(std::lround((total - done) * perPart));
        return {.percent = capped(double(done) / total * kCeilingPercent),
                .remainingSeconds = remaining,
                .label = remainingText(remaining),
                .source = ImportEtaSource::chunked};
    }
    if (!state.estimatedSeconds)
        return {.percent = capped((1 - std::exp(-elapsed / 60)) * kCeilingPercent), .source = ImportEtaSource::staticCurve};
    const int expected = *state.estimatedSeconds;
    // The curve slows as it nears 95 and never runs out: with 92 seconds expected it stands at
    // about 37 after 46 seconds and about 60 after 92. The lower limit of 1 avoids a division by
    // zero.
    ImportEtaSnapshot result{.percent = capped((1 - std::exp(-elapsed / std::max(expected, 1))) * kCeilingPercent),
                             .source = ImportEtaSource::staticCurve};
    if (expected - std::llround(elapsed) <= 0)
        result.label = almostDoneText();
    return result;
}

} // namespace corvella::import_eta
