import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The chip row of a simple note: "Simple", its writing style, its language, its source and its folder, in
// one row that scrolls sideways.
Flickable {
    id: chips

    property var note
    property NoteDetailScreenState page
    readonly property alias model: chipsModel

    implicitHeight: row.height + 6
    contentWidth: row.width
    contentHeight: row.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    NoteChipsModel {
        id: chipsModel
        note: chips.note
    }

    Row {
        id: row
        spacing: 8

        NoteChip {
            anchors.verticalCenter: parent.verticalCenter
            icon: Qt.resolvedUrl("icons/notes.svg")
            label: L10n.text("Simple", "ရိုးရိုး")
        }
        NoteChip {
            objectName: "styleChip"
            visible: chipsModel.styleName !== ""
            anchors.verticalCenter: parent.verticalCenter
            icon: "magic-wand"
            label: chipsModel.styleName
            tint: chipsModel.styleColor
        }
        NoteChip {
            objectName: "languageChip"
            anchors.verticalCenter: parent.verticalCenter
            icon: Qt.resolvedUrl("icons/translate.svg")
            label: chipsModel.languageLabel
        }
        NoteSourceChip {
            visible: chips.note !== undefined && NoteSources.chipApplies(chips.note)
            anchors.verticalCenter: parent.verticalCenter
            note: chips.note
        }
        FolderChip {
            anchors.verticalCenter: parent.verticalCenter
            model: chipsModel
            openAction: () => { if (chips.page) chips.page.openMoveSheet(chips) }
        }
    }
}
