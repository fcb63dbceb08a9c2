/*
 * Publishes when an import started and how long it should take, working from a pace ratio. The
 * first start() publishes an estimate at the default pace straight away, then waits for
 * measurePace() and publishes a second one. The measured ratio stays in m_paceRatio, so later
 * starts use it directly. clear() empties the published start time, which is also the sign to a
 * waiting start() that its result is no longer wanted.
 */
#include "domain/imports/intake/audio_import_estimate.h"

#include "core/errors/error_helpers.h"
#include "core/models/import_eta.h"
#include "domain/imports/intake/audio_import_context.h"
#include "logging/log.h"

#include <QJsonArray>
#include <QPointer>

namespace corvella {

AudioImportEstimate::AudioImportEstimate(const ImportRunDependencies &dependencies, AudioImportContext &context, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_context(context)
{ }

QCoro::Task<void> AudioImportEstimate::start(double seconds)
{
    // The wait below can outlast this object, so the guard is tested before any member is touched
    // again.
    QPointer<AudioImportEstimate> self(this);
    const bool known = m_paceRatio.has_value();
    m_context.change({ .startedAt = m_context.now(),
        .estimatedSeconds = import_eta::expectedSeconds(seconds, m_paceRatio.value_or(import_eta::kDefaultPace)) });
    if (known)
        co_return;
    auto measuring = measurePace();
    const double pace = co_await std::move(measuring);
    // Cleared meanwhile: the run ended and nothing is estimated any more.
    if (self && m_context.current().startedAt)
        m_context.change({ .estimatedSeconds = import_eta::expectedSeconds(seconds, pace) });
}

// Without a session, a user id or a job source the default pace stands, and a lookup that throws
// leaves it standing too. The ratio is stored in either case, so the lookup is not repeated.
QCoro::Task<double> AudioImportEstimate::measurePace()
{
    if (m_paceRatio)
        co_return *m_paceRatio;
    QPointer<AudioImportEstimate> self(this);
    double pace = import_eta::kDefaultPace;
    std::optional<QString> user;
    try {
        user = m_dependencies.session ? m_dependencies.session->userId() : std::nullopt;
        if (user && !user->isEmpty() && m_dependencies.jobs) {
            auto reading = m_dependencies.jobs->completedImports(*user);
            const QJsonArray rows = co_await std::move(reading);
            QList<double> ratios;
            for (const QJsonValue &value : rows) {
                const QJsonObject row = value.toObject();
                const std::optional<double> ratio
                    = import_eta::paceOfRow(row.value(QStringLiteral("created_at")).toString(),
                        row.value(QStringLiteral("updated_at")).toString(),
                        row.value(QStringLiteral("total_duration_seconds")).toDouble(0));
                // A row that gives no ratio is left out of the median instead of counting as zero.
                if (ratio)
                    ratios.append(*ratio);
            }
            pace = import_eta::medianPace(ratios);
        }
    } catch (...) {
        logLine(QStringLiteral("AudioImport"),
            QStringLiteral("pace lookup failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return pace;
    // A measurement that raced another keeps the first: the pace is measured once for the life of the import.
    if (!m_paceRatio)
        m_paceRatio = pace;
    co_return *m_paceRatio;
}

void AudioImportEstimate::clear()
{
    m_context.change({ .startedAt = cleared, .estimatedSeconds = cleared });
}

} // namespace corvella
