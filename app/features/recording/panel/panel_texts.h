#pragma once

#include "features/recording/panel/finish_judgement.h"

#include <QString>

#include <optional>

namespace corvella {

// A failure or question the panel shows in its error content: a title and the line under it.
struct PanelMessage
{
    QString title;
    QString message;

    bool operator==(const PanelMessage &) const = default;
};

// The message a finish outcome shows; none when the recording is simply saved.
std::optional<PanelMessage> finishOutcomeMessage(FinishOutcome outcome);

PanelMessage signInAgainMessage();
// The save failed; the message is the readable text of the failure.
PanelMessage notSavedYetMessage(const QString &reason);
PanelMessage recordingNotSavedMessage();
PanelMessage unsavedLastSessionMessage();

QString truncatedCaptureNotice();
QString noteCreatedText();
QString viewNoteAction();

// A confirmation the panel asks.
struct PanelConfirm
{
    QString title;
    QString message;
    QString confirmLabel;
    QString cancelLabel;
    // Throws something away: the prompt's icon and confirm button are red.
    bool destructive = false;
};

PanelConfirm finishRecordingConfirm();
PanelConfirm discardRecordingConfirm();
PanelConfirm discardTranscribedPartConfirm();
// Cancel while a recording is processed: the audio is not saved yet.
PanelConfirm stopAndDeleteConfirm();
// Cancel while an import runs.
PanelConfirm cancelImportConfirm();
// Dismissing a failed import that stopped part-way.
PanelConfirm discardImportedPartConfirm();

} // namespace corvella
