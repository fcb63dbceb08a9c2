/*
 * Turns what is known of a server job into a bar fraction, a time-left text and a headline,
 * without keeping any state. coldEstimate takes the expected length from expectedSeconds, sets the
 * elapsed time against it and hands the rest to remainingText. headline stands apart and needs
 * only the job's phase and its parts.
 */
#include "features/notes/import_banner/import_banner_estimate.h"

#include "core/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace corvella::import_banner {

namespace {
// Guessed progress never fills the bar; even a job with all its parts done stops here.
constexpr double kCeiling = 0.95;
} // namespace

int expectedSeconds(double durationSeconds)
{
    // A 600 s recording gives 600 * 0.3 + 20 = 200 s.
    return std::max(15, int(std::lround(durationSeconds * 0.3 + 20)));
}

BannerEstimate coldEstimate(std::optional<double> durationSeconds, double elapsedSeconds, int completedChunks,
                            int totalChunks)
{
    if (!durationSeconds || *durationSeconds <= 0)
        return {};
    const int expected = expectedSeconds(*durationSeconds);
    // The curve rises fast and then flattens, so an overdue job still creeps forward: when elapsed
    // equals expected the fraction is about 0.60. The lower clamp holds it at 0 when the elapsed
    // time is negative, as when the clocks disagree.
    double fraction = std::clamp((1 - std::exp(-elapsedSeconds / expected)) * kCeiling, 0.0, kCeiling);
    // Finished parts can only raise the guess: 3 of 4 gives at least 0.7125.
    if (totalChunks >= 2 && completedChunks >= 1)
        fraction = std::max(fraction, double(std::min(completedChunks, totalChunks)) / totalChunks * kCeiling);
    // Goes negative once the job is overdue, which remainingText words as almost done.
    const int remaining = expected - int(std::lround(elapsedSeconds));
    return {fraction, remainingText(remaining)};
}

QString remainingText(int remainingSeconds)
{
    if (remainingSeconds <= 30)
        return l10nText(QStringLiteral("Almost done…"), QStringLiteral("ပြီးခါနီးပါပြီ…"));
    if (remainingSeconds < 60) {
        const QString n = QString::number(remainingSeconds);
        return l10nText(QStringLiteral("~") + n + QStringLiteral("s remaining"),
                        QStringLiteral("~") + n + QStringLiteral(" စက္ကန့် လိုပါသေးတယ်"));
    }
    // Rounds up to whole minutes: 60 s gives 1, 61 s gives 2.
    const QString n = QString::number((remainingSeconds + 59) / 60);
    return l10nText(QStringLiteral("~") + n + QStringLiteral(" min remaining"),
                    QStringLiteral("~") + n + QStringLiteral(" မိနစ် လိုပါသေးတယ်"));
}

QString headline(bool refining, bool summaryMode, int completedChunks, int totalChunks)
{
    if (refining) {
        if (summaryMode)
            return l10nText(QStringLiteral("Summarizing…"), QStringLiteral("အနှစ်ချုပ်နေပါတယ်…"), "import banner");
        return l10nText(
            QStringLiteral("Polishing your note..."), QStringLiteral("မှတ်စုကို သပ်ရပ်အောင် ပြင်ပေးနေပါတယ်…"), "import banner");
    }
    if (totalChunks < 2)
        return l10nText(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေပါတယ်…"), "import banner");
    // The clamp keeps the text from naming a part beyond the total.
    const QString part = QString::number(std::clamp(completedChunks, 0, totalChunks));
    const QString total = QString::number(totalChunks);
    return l10nText(QStringLiteral("Part ") + part + QStringLiteral(" of ") + total,
                    QStringLiteral("အပိုင်း ") + total + QStringLiteral(" ခုထဲက ") + part + QStringLiteral(" ခု"));
}

} // namespace corvella::import_banner
