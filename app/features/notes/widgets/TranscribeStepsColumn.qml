import QtQuick
import Corvella.WindowVisibility
import Corvella.Notes
import Qt5Compat.GraphicalEffects
import Corvella.Theme
import Corvella.Widgets

// A column of processing steps, each an indicator and a label. The active step's label shimmers: a teal band
// sweeps across it every 1.6 s, unless the user asked for reduced motion.
Column {
    id: column

    // [{ label: "...", state: TranscribeStep.Pending | Active | Done | Error }], in display order.
    property var steps: []
    property real shimmer: 0
    readonly property bool shimmering: sweep.running
    readonly property bool dark: AppTheme.dark

    spacing: 10

    NumberAnimation on shimmer {
        id: sweep
        running: !AppMotion.reduced && AppWindow.visible
        from: 0
        to: 1
        duration: 1600
        loops: Animation.Infinite
    }

    Repeater {
        model: column.steps

        delegate: Row {
            id: step
            required property var modelData
            readonly property int stepState: modelData.state
            readonly property bool active: stepState === TranscribeStep.Active
            objectName: "step"
            width: column.width
            spacing: 12

            Item {
                id: indicator
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter

                Rectangle {
                    visible: step.stepState === TranscribeStep.Pending
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    radius: 7
                    color: "transparent"
                    border.width: 1.6
                    border.color: NoteCardLook.stepPendingRing(column.dark)
                }
                Rectangle {
                    visible: step.active
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border.width: 2.4
                    border.color: Qt.rgba(0.212, 0.718, 0.725, 0.18)
                }
                Spinner {
                    visible: step.active
                    running: step.active
                    anchors.fill: parent
                    strokeWidth: 2.4
                    color: NoteCardLook.stepAccent()
                }
                NoteGlyph {
                    visible: step.stepState === TranscribeStep.Done
                    name: "check-done"
                    size: 20
                    color: NoteCardLook.stepAccent()
                }
                NoteGlyph {
                    visible: step.stepState === TranscribeStep.Error
                    name: "error"
                    size: 20
                    color: NoteCardLook.stepErrorIcon()
                }
                // Each new state pops in.
                NumberAnimation on scale {
                    id: pop
                    running: false
                    from: 0
                    to: 1
                    duration: 220
                    easing.type: Easing.OutCubic
                }
                Connections {
                    target: step
                    function onStepStateChanged() { pop.restart() }
                }
            }

            Item {
                width: step.width - 32
                height: label.implicitHeight
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    id: label
                    objectName: "stepLabel"
                    width: parent.width
                    text: step.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: step.active || step.stepState === TranscribeStep.Error ? AppTheme.titleSmall.font.pixelSize : AppTheme.bodyMedium.font.pixelSize
                    font.weight: step.active || step.stepState === TranscribeStep.Error ? Font.DemiBold : Font.Normal
                    color: step.stepState === TranscribeStep.Error ? NoteCardLook.stepErrorLabel(column.dark)
                         : step.active ? NoteCardLook.stepActiveLabel(column.dark) : NoteCardLook.muted(column.dark)
                    visible: !shine.visible
                }
                LinearGradient {
                    id: shine
                    objectName: "shimmer"
                    anchors.fill: label
                    source: label
                    visible: step.active && column.shimmering
                    // The band's centre runs from 1.5 label-widths left of the middle to 1.5 right of it.
                    readonly property real centre: 3 * column.shimmer - 1.5
                    start: Qt.point(width * (centre - 1 + 1) / 2, 0)
                    end: Qt.point(width * (centre + 1 + 1) / 2, 0)
                    gradient: Gradient {
                        GradientStop { position: 0; color: label.color }
                        GradientStop { position: 0.5; color: NoteCardLook.stepAccent() }
                        GradientStop { position: 1; color: label.color }
                    }
                }
            }
        }
    }
}
