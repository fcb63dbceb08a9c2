#pragma once

#include "features/recording/panel/panel_mode.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;
class RecorderImportSource;

// What the panel reads of an audio import.
struct PanelImport
{
    PanelImportStep step = PanelImportStep::idle;
    QString statusMessage;
    QString errorMessage;
    QString jobStatus;
    std::optional<double> durationSeconds;
    std::optional<int> completedChunks;
    std::optional<int> totalChunks;
    // A partly transcribed import that can be recovered.
    bool recovery = false;
    bool canRetryImport = false;
    // The note the import made, once the server accepted it.
    std::optional<QString> noteId;
    // The ETA's share done, none without an estimate, and its label.
    std::optional<double> etaFraction;
    QString etaLabel;

    // An import shows in the panel only while no transcription run does.
    bool active(TranscriptionStep transcription) const;
    bool refining() const { return jobStatus == QLatin1String("refining"); }
};

// The import as the panel reads it at `now`: its state, whether it can be sent again and its estimate; an idle
// import without a source.
PanelImport panelImportOf(const RecorderImportSource *source, const QDateTime &now);

// The progress body of a run or an import.
struct ProcessingContent
{
    QStringList steps;
    int currentStep = 0;
    // None moves the bar without end.
    std::optional<double> fraction;
    QString trailing;
    QString detail;
    // The notification hint below the rail shows (an import being processed).
    bool notifyHint = false;
    bool import = false;
};

ProcessingContent processingContent(const TranscriptionState &transcription, const PanelImport &import,
                                    int messageCounter, int summaryMinSeconds);

// The import's progress line.
QString importDetailLine(const PanelImport &import, bool refining, int summaryMinSeconds);
// A run's progress line: its own status, else the rotating message for the counter.
QString processingStatusMessage(const TranscriptionState &transcription, bool refining, int messageCounter);

// The buttons of the error body, in order.
enum class ErrorAction { dismiss, discardAtOnce, retryImport, recoverImport, retryFailed, saveWithGaps, retry, keep };

struct ErrorButton
{
    ErrorAction action = ErrorAction::dismiss;
    QString label;
    QString icon;
    // "danger" (filled red), "primary" (filled teal), "secondary" or "outline".
    QString style;

    bool operator==(const ErrorButton &) const = default;
};

struct ErrorContent
{
    QString title;
    QString message;
    // The discard question: an amber disc with a hearing glyph instead of a red error disc.
    bool amber = false;
    QList<ErrorButton> buttons;
};

// What the panel holds for the error body.
struct ErrorHold
{
    std::optional<QString> errorTitle;
    // A recording (bytes or a chunk session) held for Retry or Keep, and its length.
    bool holdsRecording = false;
    double heldSeconds = 0;
    bool discardQuestion = false;
};

ErrorContent errorContent(const TranscriptionState &transcription, const PanelImport &import, const ErrorHold &hold);

QString preparingYourNoteText();

// The configured length from which an import is summarised, read from the scope's configuration each time it is
// called (not before: the configuration needs the loaded environment); the built-in value once the scope is gone.
std::function<int()> summaryMinSecondsReader(ProviderScope &scope);

} // namespace corvella
