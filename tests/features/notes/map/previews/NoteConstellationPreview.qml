import QtQuick
import Corvella.NoteMap

// The map of all notes for a made-up library of three subjects and two loose notes, with the first note
// selected so that its panel shows, at the size the preview is rendered.
NoteConstellationScreen {
    id: preview
    width: 1280
    height: 800
    Component.onCompleted: {
        model.sample = "subjects"
        model.select("00000000-0000-4000-8000-000000000001")
    }
}
