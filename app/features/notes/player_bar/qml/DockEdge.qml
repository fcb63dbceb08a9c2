import QtQuick
import Corvella.NotePlayerBar

// The 2 px line on the dock's edge: how much has played, or how far a download has come.
ProgressLine {
    lineHeight: 2
}
