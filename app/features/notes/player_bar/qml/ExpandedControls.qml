import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The full controls of the collapsed bar and the dock: speed, skip, play; a collapse button; the scrubber
// between the two times.
ColumnLayout {
    id: root

    required property PlaybackProps props
    // Where the recording is stored (a later row); room is kept for it.
    property Component audioWhereRow: null

    signal collapse()

    spacing: 4

    PlaybackRow {
        Layout.fillWidth: true
        props: root.props
        trailing: Component {
            ToolButton {
                objectName: "collapseButton"
                text: "⌄"
                font.pixelSize: 22
                implicitWidth: 44
                implicitHeight: 44
                Accessible.name: L10n.text("Collapse player", "ပလေယာ ခေါက်သိမ်းရန်")
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                onClicked: root.collapse()
            }
        }
    }
    TimelineRow {
        Layout.fillWidth: true
        props: root.props
        barHeight: 40
    }
    Loader {
        Layout.fillWidth: true
        active: root.audioWhereRow !== null
        sourceComponent: root.audioWhereRow
    }
}
