import QtQuick
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The note page's source pill: a YouTube note's chip opens its video; a document note's chip names the
// document and does nothing. Callers place it only where NoteSources.chipApplies(note) holds.
Item {
    id: chip

    // A corvella::Note.
    property var note
    readonly property bool isLink: NoteSources.chipIsLink(note)
    readonly property color ink: NoteCardLook.muted(AppTheme.dark)

    implicitWidth: pill.width
    implicitHeight: isLink ? Math.max(44, pill.height) : pill.height

    Accessible.role: isLink ? Accessible.Link : Accessible.StaticText
    Accessible.name: NoteSources.chipAccessibleName(note, L10n.languageCode)
    Accessible.onPressAction: if (chip.isLink) NoteSources.open(chip, chip.note)

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: row.implicitWidth + 20
        height: row.implicitHeight + 10
        radius: height / 2
        color: tap.pressed ? Qt.darker(NoteCardLook.sourceChipFill(AppTheme.dark), 1.08) : NoteCardLook.sourceChipFill(AppTheme.dark)
        border.width: 1
        border.color: NoteCardLook.sourceChipBorder(AppTheme.dark)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5

            NoteGlyph {
                name: NoteSources.chipIcon(chip.note)
                size: 14
                color: chip.ink
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "chipLabel"
                text: NoteSources.chipLabel(chip.note, L10n.languageCode)
                textFormat: Text.PlainText
                color: chip.ink
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                width: Math.min(implicitWidth, 200)
                anchors.verticalCenter: parent.verticalCenter
            }
            NoteGlyph {
                visible: chip.isLink
                name: "open-in-new"
                size: 13
                color: chip.ink
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    TapHandler {
        id: tap
        enabled: chip.isLink
        onTapped: NoteSources.open(chip, chip.note)
    }
    HoverHandler {
        enabled: chip.isLink
        cursorShape: Qt.PointingHandCursor
    }
}
