import QtQuick
import Corvella.L10n
import Corvella.NoteMap

// The mind map of a planning meeting (in Burmese when the app language is Burmese), with one item selected so
// that its panel shows, at the size the preview is rendered.
NoteMapScreen {
    id: preview
    width: 1280
    height: 800
    note: NoteMapSamples.note(L10n.isMyanmar ? "burmese" : "meeting")
    Component.onCompleted: model.tapLeaf(L10n.isMyanmar ? "list:decision/decision:0" : "topic:1/action:0")
}
