import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The full bar of a note without text, or while it is transcribed: controls, waveform and the context row.
Rectangle {
    id: root

    required property PlaybackProps props
    property bool busy: false
    property bool trimmed: false
    // The context row (transcription and where the audio is kept) and the trim action come later.
    property Component contextRow: null
    property var trimAction: null

    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        PlaybackRow {
            Layout.fillWidth: true
            props: root.props
            trailing: root.busy ? null : trimPill
        }
        TimelineRow {
            Layout.fillWidth: true
            props: root.props
            barHeight: 44
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: contextLoader.item ? contextLoader.implicitHeight : 0
            clip: true
            Behavior on Layout.preferredHeight {
                NumberAnimation { duration: root.props.reducedMotion ? 0 : 220; easing.type: Easing.OutCubic }
            }
            Loader {
                id: contextLoader
                width: parent.width
                sourceComponent: root.contextRow
            }
        }
    }

    Component {
        id: trimPill
        ToolButton {
            objectName: "trimButton"
            text: "✂"
            font.pixelSize: 18
            implicitWidth: 44
            implicitHeight: 44
            enabled: typeof root.trimAction === "function"
            Accessible.name: L10n.text("Trim recording", "အသံ ဖြတ်တောက်ခြင်း")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            onClicked: root.trimAction()
            Rectangle {
                visible: root.trimmed
                width: 6
                height: 6
                radius: 3
                color: PlayerBarTexts.accent()
                x: parent.width - 12
                y: 8
            }
        }
    }
}
