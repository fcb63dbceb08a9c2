#pragma once

#include "core/state/request_counter.h"
#include "core/state/revision_read.h"
#include "domain/audio/metrics/transcription_metrics_store.h"
#include "providers/provider_scope.h"

#include <optional>

namespace corvella {

// The app's one metrics store, in the documents folder.
extern const Provider<TranscriptionMetricsStore> transcriptionMetricsStoreProvider;
// Raised by one after each record a collector's flush wrote.
extern const Provider<RequestCounter> transcriptionMetricsRevisionProvider;
// Per note id: the note's record, read again at every revision; disposed once nothing watches it.
using TranscriptionMetricsRead = RevisionRead<std::optional<TranscriptionMetrics>>;
extern const ProviderFamily<TranscriptionMetricsRead, QString> transcriptionMetricsProvider;

} // namespace corvella
