import QtQuick

// The question Cancel asks over an edit that holds changes, standing over the editor.
NoteEditorPreview {
    askDiscard: true
}
