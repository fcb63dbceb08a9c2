#pragma once

#include "domain/imports/run/import_run_dependencies.h"

#include <QObject>
#include <optional>

namespace corvella {

class AudioImportContext;

// The progress estimate of an import: it starts from a default pace and learns the user's own pace once from
// the last completed imports.
class AudioImportEstimate : public QObject
{
    Q_OBJECT
public:
    AudioImportEstimate(const ImportRunDependencies &dependencies, AudioImportContext &context, QObject *parent = nullptr);

    // Marks the start and the expected length of a job over `seconds` of audio.
    QCoro::Task<void> start(double seconds);
    void clear();
    const std::optional<double> &paceRatio() const { return m_paceRatio; }

private:
    QCoro::Task<double> measurePace();

    const ImportRunDependencies &m_dependencies;
    AudioImportContext &m_context;
    std::optional<double> m_paceRatio;
};

} // namespace corvella
