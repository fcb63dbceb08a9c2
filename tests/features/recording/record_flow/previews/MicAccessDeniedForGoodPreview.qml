import QtQuick

// The microphone access prompt after a refusal for good, for the screen renderer.
MicAccessPromptPreview {
    permanentlyDenied: true
}
