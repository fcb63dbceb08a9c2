#pragma once

#include "core/recording_strip/recording_state.h"
#include "features/recording/panel/panel_mode.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace corvella {

namespace live_status {
Q_NAMESPACE
// What the live recording button and the wide layout's record slot show, in this order.
enum class LiveStatus { recording, paused, processing, attention, done };
Q_ENUM_NS(LiveStatus)
} // namespace live_status

using LiveStatus = live_status::LiveStatus;

// A failed transcription outranks everything; a failed or finished import counts only while nothing else runs;
// a stalled capture needs attention even while it records.
LiveStatus liveStatus(const RecordingState &recording, const TranscriptionState &transcription,
                      PanelImportStep import);

// The share done, 0 to 1: the transcription's parts while one runs, else the import's estimate (given in
// percent); none when there is no measure.
std::optional<double> liveProgress(const TranscriptionState &transcription, std::optional<double> importPercent);

// Something is under way: the narrow layout shows the live button instead of the record button.
bool recorderBusy(const RecordingState &recording, const TranscriptionState &transcription, PanelImportStep import);

QColor liveStatusColor(LiveStatus status);
// What the button says of the status ("Recording 04:09", "Processing...").
QString liveStatusSpokenText(LiveStatus status, std::chrono::seconds elapsed);
// The button's accessible name: the spoken text, then "Open the recorder".
QString liveButtonLabel(LiveStatus status, std::chrono::seconds elapsed);
QString recordButtonLabel();

} // namespace corvella
