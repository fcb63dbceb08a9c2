import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayerBar

// A small floating card with play/pause, a thin progress line and the times; it opens into the full controls.
ShadowedCard {
    id: root

    required property PlaybackProps props
    // Where the recording is stored, under the full controls.
    property Component audioWhereRow: null
    property bool expanded: false

    implicitHeight: (expanded ? controls.implicitHeight : mini.implicitHeight) + 16
    radius: 18
    color: AppTheme.components.cardColor
    shadowColor: AppTheme.components.cardShadow
    shadowOffset: 3
    shadowBlur: 12
    Behavior on implicitHeight {
        NumberAnimation { duration: root.props.reducedMotion ? 0 : 220; easing.type: Easing.OutCubic }
    }

    RowLayout {
        id: mini
        visible: !root.expanded
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        spacing: 10

        PlayButton {
            objectName: "miniPlayButton"
            size: 44
            isPlaying: root.props.isPlaying
            onClicked: root.props.togglePlay()
        }
        ProgressLine {
            Layout.fillWidth: true
            value: PlayerBarTexts.progress(root.props.positionMs, root.props.durationMs)
            lineHeight: 4
        }
        Text {
            objectName: "miniTimes"
            text: PlayerBarTexts.time(root.props.positionMs) + " / " + PlayerBarTexts.time(root.props.durationMs)
            color: AppTheme.colors.textSecondary
            font.pixelSize: 12
        }
        ToolButton {
            objectName: "expandButton"
            text: "⌃"
            font.pixelSize: 22
            implicitWidth: 44
            implicitHeight: 44
            Accessible.name: L10n.text("Expand player", "ပလေယာ ချဲ့ရန်")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            onClicked: root.expanded = true
        }
    }

    ExpandedControls {
        id: controls
        audioWhereRow: root.audioWhereRow
        visible: root.expanded
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        props: root.props
        onCollapse: root.expanded = false
    }
}
