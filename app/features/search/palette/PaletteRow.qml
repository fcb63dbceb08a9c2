import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.CommandPalette

// One entry of the palette, under its section's header when it opens one.
Column {
    id: row

    required property string icon
    required property color iconColor
    required property string label
    required property string subtitle
    required property string trailing
    required property bool trailingKeyCap
    required property string sectionHeader
    required property bool opensSection
    property bool selected: false
    readonly property color accent: NoteCardLook.teal(AppTheme.dark)

    signal hovered()
    signal clicked()

    // The section without header starts with a small gap.
    Item {
        visible: row.opensSection && row.sectionHeader === ""
        width: parent.width
        height: 6
    }
    Text {
        visible: row.opensSection && row.sectionHeader !== ""
        leftPadding: 16
        topPadding: 10
        bottomPadding: 4
        text: row.sectionHeader.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.bold: true
        font.letterSpacing: 0.5
        color: AppTheme.colors.textSecondary
    }
    Rectangle {
        objectName: "paletteRow"
        width: parent.width
        height: Math.max(36, labels.implicitHeight + 12)
        color: row.selected ? PaletteLook.selectedFill(AppTheme.dark) : "transparent"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            // Only a moving pointer selects: rows rebuilt under a resting pointer leave the selection alone.
            onPositionChanged: if (!row.selected) row.hovered()
            onClicked: row.clicked()
        }
        NoteGlyph {
            id: glyph
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            name: row.icon === "" ? "" : Qt.resolvedUrl("icons/" + row.icon + ".svg")
            color: row.selected ? row.accent : (row.iconColor.valid ? row.iconColor : AppTheme.colors.textSecondary)
        }
        Row {
            id: labels
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: trailingItem.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                id: labelText
                width: Math.min(implicitWidth, labels.width)
                text: row.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: row.selected ? Font.DemiBold : Font.Normal
                color: row.selected ? row.accent : AppTheme.colors.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                visible: row.subtitle !== ""
                width: Math.max(0, labels.width - labelText.width - 8)
                anchors.baseline: labelText.baseline
                text: row.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.colors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item {
            id: trailingItem
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: row.trailing === "" ? 0 : (row.trailingKeyCap ? cap.implicitWidth : small.implicitWidth)
            height: 22

            PaletteKeyCap {
                id: cap
                visible: row.trailingKeyCap
                anchors.verticalCenter: parent.verticalCenter
                label: row.trailing
            }
            Text {
                id: small
                visible: !row.trailingKeyCap && row.trailing !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: row.trailing
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
