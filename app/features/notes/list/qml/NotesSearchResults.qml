import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList

// The local search results that replace the list while the search holds text: how many loaded notes
// match, "Search all folders" when a folder has none, the matching cards, and a row that takes the query
// to the search of every note.
ListView {
    id: results

    required property NotesScreenModel notes
    readonly property bool dark: AppTheme.dark

    objectName: "notesSearchResults"
    clip: true
    leftMargin: 20
    rightMargin: 20
    topMargin: 12
    bottomMargin: 56
    spacing: 0
    model: results.notes.searchResults
    boundsBehavior: Flickable.DragAndOvershootBounds

    header: Column {
        width: results.width - 40
        Text {
            objectName: "notesMatchesText"
            width: parent.width
            text: results.notes.matchesText
            font.pixelSize: Math.round(12 * AppTheme.textScale)
            font.weight: Font.DemiBold
            color: NotesListLook.muted(results.dark)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        AbstractButton {
            objectName: "notesSearchAllFolders"
            visible: results.notes.offerAllFolders
            implicitWidth: Math.max(44, allLabel.implicitWidth)
            implicitHeight: visible ? 44 : 0
            Accessible.role: Accessible.Button
            Accessible.name: allLabel.text
            onClicked: results.notes.setFolderFilter(null)
            contentItem: Text {
                id: allLabel
                text: L10n.text("Search all folders", "ဖိုင်တွဲအားလုံးမှာ ရှာမယ်")
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                font.weight: Font.DemiBold
                color: NotesListLook.teal(results.dark)
                textFormat: Text.PlainText
            }
        }
        Item {
            visible: !results.notes.offerAllFolders
            width: 1
            height: 8
        }
    }

    // The card's note comes from the row's note role.
    delegate: NotesCard {
        width: results.width - 40
        notes: results.notes
        selectable: false
    }

    footer: Item {
        width: results.width - 40
        height: 14 + escalate.height

        AbstractButton {
            id: escalate
            objectName: "notesEscalation"
            y: 14
            width: parent.width
            implicitHeight: Math.max(48, escalateText.implicitHeight + 28)
            Accessible.role: Accessible.Button
            Accessible.name: escalateText.text
            onClicked: results.notes.escalateSearch()
            background: Rectangle {
                radius: 16
                color: escalate.pressed ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                border.width: 1
                border.color: NotesListLook.escalationBorder(results.dark)
            }
            contentItem: Item {
                NoteGlyph {
                    id: sparkle
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18
                    name: Qt.resolvedUrl("icons/sparkle.svg")
                    color: NotesListLook.teal(results.dark)
                }
                Text {
                    id: escalateText
                    anchors.left: sparkle.right
                    anchors.leftMargin: 10
                    anchors.right: chevron.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: results.notes.escalationText
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                    font.weight: Font.DemiBold
                    color: NotesListLook.teal(results.dark)
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                NoteGlyph {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    size: 18
                    name: Qt.resolvedUrl("icons/chevron-right.svg")
                    color: NotesListLook.teal(results.dark)
                }
            }
        }
    }
}
