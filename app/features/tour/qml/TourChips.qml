import QtQuick
import Corvella.Theme
import Corvella.Tour

// One chip per story. The current one shows its label and, while stories move by themselves, fills from
// the left as its time runs; the others show their icon alone, in the colours of before and after.
ListView {
    id: chips

    property int current: 0
    // From 0 to 1; below 0 when stories do not move by themselves.
    property real progress: -1
    property bool animate: true
    signal picked(int index)

    readonly property bool dark: AppTheme.dark

    orientation: ListView.Horizontal
    implicitHeight: 36
    implicitWidth: contentWidth
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width
    clip: true
    spacing: 0
    activeFocusOnTab: false

    delegate: Item {
        id: slot

        required property var modelData
        required property int index
        readonly property int position: index < chips.current ? -1 : (index > chips.current ? 1 : 0)
        readonly property bool isCurrent: position === 0

        width: chip.width + 6
        height: 36

        Rectangle {
            id: chip
            objectName: "tour-chip-" + slot.index
            readonly property real sidePadding: slot.isCurrent ? 12 : 9
            // The fill that runs with the timer shows only on the current chip while stories move by themselves.
            readonly property bool running: slot.isCurrent && chips.progress >= 0
            width: Math.max(36, content.implicitWidth + sidePadding * 2)
            height: 36
            radius: 18
            color: TourLook.chipFill(slot.position, chips.dark)
            border.width: 1.5
            border.color: TourLook.chipBorder(slot.position, chips.dark)
            // While the timer runs: run part and rest meet at a hard edge that moves right.
            gradient: running ? runFill : null
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: slot.modelData.label
            Accessible.selected: slot.isCurrent
            Accessible.onPressAction: chips.picked(slot.index)
            Keys.onReturnPressed: chips.picked(slot.index)
            Keys.onSpacePressed: chips.picked(slot.index)

            Behavior on width { enabled: chips.animate; NumberAnimation { duration: 180 } }
            Behavior on color { enabled: chips.animate; ColorAnimation { duration: 180 } }
            Behavior on border.color { enabled: chips.animate; ColorAnimation { duration: 180 } }

            Gradient {
                id: runFill
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: TourLook.chipRun() }
                GradientStop { position: Math.max(0, Math.min(1, chips.progress)); color: TourLook.chipRun() }
                GradientStop { position: Math.min(1, Math.max(0, chips.progress) + 0.0001); color: TourLook.chipRest() }
                GradientStop { position: 1; color: TourLook.chipRest() }
            }

            Row {
                id: content
                anchors.centerIn: parent
                spacing: 6
                TourGlyph {
                    glyph: slot.modelData.icon
                    size: 17
                    color: TourLook.chipIcon(slot.position, chips.dark)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    visible: slot.isCurrent
                    text: slot.modelData.label
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.ignored: true
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "transparent"
                border.width: parent.activeFocus ? 2 : 0
                border.color: AppTheme.colors.primary
            }
            TapHandler { onTapped: chips.picked(slot.index) }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
