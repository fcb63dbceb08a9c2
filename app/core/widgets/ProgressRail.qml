import QtQuick
import Corvella.WindowVisibility
import Corvella.Widgets
import Corvella.Theme

// The step rail for multi-step work: the steps with their connectors, a progress bar and the status line.
// The whole rail is one live region for assistive technology.
Column {
    id: root

    property var steps: []
    property int currentIndex: 0
    property var fraction: undefined      // 0 to 1, or undefined to move without end
    property string status: ""
    property string trailing: ""
    property bool reducedMotion: false

    readonly property bool dark: AppTheme.dark
    readonly property color activeColor: AppTheme.components.progressActive
    readonly property color pendingColor: AppTheme.components.progressPending
    readonly property color doneColor: AppTheme.colors.success

    Accessible.role: Accessible.StaticText
    Accessible.name: SmallControls.railAccessibleLabel(steps, currentIndex, status, trailing)
    Accessible.description: Accessible.name

    // Steps and connectors share the width 3 to 1: a step takes what its dot and label need, at most its
    // share; the connectors split what is left.
    Row {
        id: stepsRow
        width: root.width
        spacing: 0
        readonly property int count: root.steps.length
        readonly property real stepShare: count > 0 ? width * 3 / (count * 3 + Math.max(0, count - 1)) : 0
        readonly property var stepWidths: {
            const widths = []
            for (let i = 0; i < count; ++i)
                widths.push(Math.min(stepShare, 26 + Math.ceil((i === root.currentIndex ? boldMetrics : plainMetrics).advanceWidth(String(root.steps[i])))))
            return widths
        }
        readonly property real connectorWidth: {
            if (count < 2)
                return 0
            let used = 0
            for (const w of stepWidths)
                used += w
            return Math.max(0, (width - used) / (count - 1))
        }

        FontMetrics {
            id: boldMetrics
            font.family: AppTheme.labelLarge.font.family
            font.pixelSize: 13
            font.weight: Font.Bold
        }
        FontMetrics {
            id: plainMetrics
            font.family: AppTheme.labelLarge.font.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }

        Repeater {
            model: Math.max(0, root.steps.length * 2 - 1)

            Item {
                id: cell
                readonly property bool isStep: index % 2 === 0
                readonly property int step: Math.floor(index / 2)
                readonly property int nextStep: step + 1
                width: isStep ? (stepsRow.stepWidths[step] || 0) : stepsRow.connectorWidth
                height: 20

                Rectangle {
                    visible: !cell.isStep
                    anchors.verticalCenter: parent.verticalCenter
                    x: 6
                    width: Math.max(0, parent.width - 12)
                    height: 2
                    radius: 1
                    color: cell.nextStep <= root.currentIndex ? root.doneColor : root.pendingColor
                }

                Row {
                    id: stepRow
                    visible: cell.isStep
                    width: parent.width
                    spacing: 6
                    readonly property bool done: cell.step < root.currentIndex
                    readonly property bool current: cell.step === root.currentIndex

                    Item {
                        width: 20
                        height: 20
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: stepRow.done ? root.doneColor : "transparent"
                            border.width: !stepRow.done && !stepRow.current ? 2 : 0
                            border.color: root.pendingColor
                        }
                        Text {
                            visible: stepRow.done
                            anchors.centerIn: parent
                            text: "\u2713"
                            color: "white"
                            font.pixelSize: 14
                            font.bold: true
                        }
                        Rectangle {
                            visible: stepRow.current
                            anchors.fill: parent
                            radius: 10
                            color: "transparent"
                            border.width: 2.5
                            border.color: Qt.rgba(root.activeColor.r, root.activeColor.g, root.activeColor.b, 0.2)
                        }
                        Spinner {
                            visible: stepRow.current
                            anchors.fill: parent
                            color: root.activeColor
                            strokeWidth: 2.5
                            running: !root.reducedMotion
                        }
                    }
                    Text {
                        id: stepLabel
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, Math.min(implicitWidth, stepRow.width - 26))
                        text: cell.isStep ? root.steps[cell.step] : ""
                        elide: Text.ElideRight
                        font.family: AppTheme.labelLarge.font.family
                        font.pixelSize: 13
                        font.weight: stepRow.current ? Font.Bold : Font.DemiBold
                        color: stepRow.done ? AppTheme.components.progressText
                                            : stepRow.current ? AppTheme.components.progressCurrentText
                                                              : AppTheme.colors.textSupporting
                    }
                }
            }
        }
    }

    Item { width: 1; height: 14 }

    Rectangle {
        id: track
        width: root.width
        height: 4
        radius: 4
        clip: true
        color: AppTheme.components.progressTrack

        Rectangle {
            id: bar
            height: parent.height
            radius: 4
            color: root.activeColor
            width: root.fraction === undefined ? parent.width * 0.3
                                               : parent.width * Math.max(0, Math.min(1, root.fraction))
            NumberAnimation on x {
                running: root.fraction === undefined && !root.reducedMotion && AppWindow.visible
                from: -track.width * 0.3
                to: track.width
                duration: 1400
                loops: Animation.Infinite
            }
            x: 0
        }
    }

    Item { width: 1; height: 10 }

    Row {
        width: root.width
        spacing: trailingText.visible ? 10 : 0
        Text {
            width: parent.width - (trailingText.visible ? trailingText.width + 10 : 0)
            text: root.status
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 14
            font.weight: Font.Medium
            lineHeight: 1.4
            color: AppTheme.components.progressText
        }
        Text {
            id: trailingText
            visible: root.trailing !== ""
            text: root.trailing
            font.family: AppTheme.labelLarge.font.family
            font.pixelSize: 13
            font.weight: Font.DemiBold
            lineHeight: 1.5
            color: PillStyle.accent(root.dark)
        }
    }
}
