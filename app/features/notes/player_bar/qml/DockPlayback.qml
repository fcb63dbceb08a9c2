import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The dock's upper part: the full controls folded out above the ask bar on request, over the progress edge.
ColumnLayout {
    id: root

    required property PlaybackProps props
    // Where the recording is stored, under the full controls.
    property Component audioWhereRow: null
    property bool expanded: false

    signal collapse()

    spacing: 0

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: root.expanded ? controls.implicitHeight + 12 : 0
        clip: true
        Behavior on Layout.preferredHeight {
            NumberAnimation { duration: root.props.reducedMotion ? 0 : 220; easing.type: Easing.OutCubic }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.components.divider
        }
        ExpandedControls {
            id: controls
            audioWhereRow: root.audioWhereRow
            visible: root.expanded
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            props: root.props
            onCollapse: root.collapse()
        }
    }
    DockEdge {
        objectName: "dockEdge"
        Layout.fillWidth: true
        value: PlayerBarTexts.progress(root.props.positionMs, root.props.durationMs)
        Accessible.role: Accessible.ProgressBar
        Accessible.name: PlayerBarTexts.time(root.props.positionMs) + " / " + PlayerBarTexts.time(root.props.durationMs)
    }
}
