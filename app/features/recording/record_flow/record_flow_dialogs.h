#pragma once

#include <QString>
#include <QVariantMap>

namespace corvella {

// The ways a start can fail, as prompts.
struct RecordFlowDialog
{
    enum class Kind { micAccess, micAccessDeniedForGood, unableToStart, noMicrophone };

    Kind kind = Kind::unableToStart;
    QString title;
    QString message;
    QString confirmLabel;
    // Empty when the prompt has the confirm button alone.
    QString cancelLabel;
    bool confirmIsPrimary = false;
    bool red = false;
    // The icon's name: "microphone" or "microphone-slash".
    QString icon;

    // The options of the shared confirm prompt.
    QVariantMap confirmOptions() const;
    bool operator==(const RecordFlowDialog &) const = default;
};

// The microphone was refused; for good when the system will not ask again, and only then can the settings help.
RecordFlowDialog micAccessDialog(bool permanentlyDenied);
// Any other start failure: usually another app holds the microphone.
RecordFlowDialog unableToStartDialog();
// The system has no input at all: nothing else holds it, there is none to hold.
RecordFlowDialog noMicrophoneDialog();

} // namespace corvella
