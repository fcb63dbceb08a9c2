import QtQuick
import Corvella.NoteDetail
import Corvella.Theme

// A neutral pill of the meta strip with the translate glyph: the note's spoken language.
NoteChip {
    icon: "qrc:/qt/qml/Corvella/NoteDetail/icons/translate.svg"
    Accessible.role: Accessible.StaticText
    Accessible.name: label
}
