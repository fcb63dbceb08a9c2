import QtQuick
import QtQuick.Templates as T
import Corvella.Notes
import Corvella.NoteDetail
import Corvella.Theme

// A rounded chip of a quick action (its glyph and label) or of a style (a dot and its name); in the accent tone with a check mark when a document
// of it exists.
T.AbstractButton {
    id: chip

    property string label: ""
    property string glyph: ""
    property bool cached: false
    property bool accent: cached
    // A style chip shows a dot in this colour in place of the glyph.
    property bool showDot: false
    property color dotColor: AppTheme.colors.primary

    objectName: "actionChip"
    implicitWidth: row.implicitWidth + 24
    implicitHeight: Math.max(36, row.implicitHeight + 14)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    background: Rectangle {
        radius: 12
        color: chip.accent ? NoteDetailLook.tintFill(AppTheme.colors.primary, AppTheme.dark)
                           : AppTheme.components.chipBackground
        border.width: 1
        border.color: chip.accent ? NoteDetailLook.tintBorder(AppTheme.colors.primary, AppTheme.dark)
                                  : AppTheme.components.divider
        opacity: chip.down ? 0.75 : 1
    }
    contentItem: null

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            visible: chip.showDot
            width: 9
            height: 9
            radius: 4.5
            color: chip.dotColor
            anchors.verticalCenter: parent.verticalCenter
        }
        NoteGlyph {
            visible: !chip.showDot && chip.glyph !== ""
            name: chip.glyph
            size: 15
            color: chip.accent ? AppTheme.colors.primary : AppTheme.colors.textSupporting
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: chip.label
            textFormat: Text.PlainText
            color: chip.accent ? AppTheme.colors.primary : AppTheme.colors.textPrimary
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
        NoteGlyph {
            objectName: "cachedMark"
            visible: chip.cached
            name: "qrc:/qt/qml/Corvella/NoteCreate/icons/check.svg"
            size: 14
            color: AppTheme.colors.primary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
