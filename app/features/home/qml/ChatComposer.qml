import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.Home

// Stands for the chat's composer in its read-only form until the chat is built: its own controls do not
// react, and the whole composer is one button labelled with the hint.
Item {
    id: composer

    property string hint
    signal tapped()

    implicitHeight: 56
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: hint
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onSpacePressed: tapped()

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        radius: height / 2
        color: AppTheme.components.fieldFill
        border.width: composer.activeFocus ? 1 : 0
        border.color: AppTheme.colors.primary

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: mic.left
            anchors.verticalCenter: parent.verticalCenter
            text: composer.hint
            font.pixelSize: Math.round(14 * AppTheme.textScale)
            color: AppTheme.components.fieldHint
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        NoteGlyph {
            id: mic
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            name: Qt.resolvedUrl("icons/microphone.svg")
            color: AppTheme.components.fieldHint
        }
    }

    TapHandler { onTapped: composer.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
