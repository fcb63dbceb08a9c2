import QtQuick
import Corvella.WindowVisibility
import QtQuick.Layouts
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// What the processing screen shows: its progress or its error, the tip card and Cancel. The model is the
// screen's controller (or a stand-in with the same properties in a preview).
Rectangle {
    id: root

    required property var model
    signal retryRequested()
    signal cancelRequested()

    readonly property color accent: PopupLook.accent(AppTheme.dark)
    readonly property real contentWidth: Math.min(width - 48, 440)

    color: AppTheme.colors.pageBackground

    // Pulse and glyph motion of the icon; both hold still once the work ended or under reduced motion.
    property real pulse: 0
    property real motion: 0
    SequentialAnimation on pulse {
        running: root.model.animate && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutSine }
    }
    NumberAnimation on motion {
        running: root.model.animate && AppWindow.visible
        loops: Animation.Infinite
        from: 0; to: 1; duration: 2000
    }

    ColumnLayout {
        id: page
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        // Fades in while sliding up from 8 % of its height below, unless motion is reduced.
        opacity: 0
        transform: Translate { id: entrance; y: 0 }
        Component.onCompleted: {
            if (root.model.animate) {
                entrance.y = page.height * 0.08
                entranceAnimation.start()
            } else {
                page.opacity = 1
            }
        }
        ParallelAnimation {
            id: entranceAnimation
            NumberAnimation { target: page; property: "opacity"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: entrance; property: "y"; to: 0; duration: 600; easing.type: Easing.OutCubic }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: progressView
                objectName: "progressView"
                visible: !root.model.showsError
                anchors.centerIn: parent
                width: root.contentWidth
                spacing: 14

                ProcessingIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    pulse: root.pulse
                    motion: root.motion
                    refining: root.model.refining
                }
                ChangingText {
                    objectName: "stepCounter"
                    animate: root.model.animate
                    duration: 300
                    slideY: 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: text !== ""
                    text: root.model.stepCounter
                    textFormat: Text.PlainText
                    color: root.accent
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.6
                    font.capitalization: Font.AllUppercase
                }
                ChangingText {
                    objectName: "stepLabel"
                    animate: root.model.animate
                    slideX: 16
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.model.stepLabel
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textPrimary
                    font.pixelSize: 28
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "elapsed"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.model.elapsedText
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: 15
                    font.family: "monospace"
                }
                Rectangle {
                    id: track
                    width: parent.width
                    height: 4
                    radius: 2
                    clip: true
                    color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15)
                    Rectangle {
                        id: runner
                        width: track.width * 0.35
                        height: parent.height
                        radius: 2
                        color: root.accent
                        x: root.model.animate ? 0 : (track.width - width) / 2
                        NumberAnimation on x {
                            running: root.model.animate && AppWindow.visible
                            loops: Animation.Infinite
                            from: -runner.width; to: track.width
                            duration: 1400
                            easing.type: Easing.InOutQuad
                        }
                    }
                }
                ChangingText {
                    objectName: "statusLine"
                    animate: root.model.animate
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.model.statusLine
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: 15
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text)) + 2
                }
                Rectangle {
                    objectName: "tipCard"
                    width: parent.width
                    height: tipRow.implicitHeight + 28
                    radius: 14
                    color: AppTheme.colors.surface
                    border.color: AppTheme.colors.outline
                    border.width: 1
                    Row {
                        id: tipRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 14
                        spacing: 10
                        StrokeGlyph {
                            id: bulb
                            anchors.top: parent.top
                            size: 20
                            color: root.accent
                            path: "M9 18h6M10 21h4M12 3a6 6 0 0 0-4 10.5c.8.8 1 1.6 1 2.5h6c0-.9.2-1.7 1-2.5A6 6 0 0 0 12 3z"
                        }
                        ChangingText {
                            objectName: "tip"
                            animate: root.model.animate
                            slideY: 10
                            width: tipRow.width - bulb.width - tipRow.spacing
                            wrapMode: Text.Wrap
                            text: root.model.tipText
                            textFormat: Text.PlainText
                            color: AppTheme.colors.textPrimary
                            font.pixelSize: 13
                            lineHeightMode: Text.FixedHeight
                            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text))
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Repeater {
                        model: 3
                        Rectangle {
                            readonly property bool current: index === root.model.highlightedDot
                            width: current ? 16 : 6
                            height: 6
                            radius: 3
                            color: root.accent
                            opacity: current ? 1 : 0.2
                            Behavior on width { enabled: root.model.animate; NumberAnimation { duration: 300 } }
                            Behavior on opacity { enabled: root.model.animate; NumberAnimation { duration: 300 } }
                        }
                    }
                }
            }

            Column {
                objectName: "errorView"
                visible: root.model.showsError
                anchors.centerIn: parent
                width: root.contentWidth
                spacing: 14

                IconDisc {
                    anchors.horizontalCenter: parent.horizontalCenter
                    diameter: 72
                    tone: DialogStyle.Red
                    iconText: "!"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.model.errorTitle
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textPrimary
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "errorMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.model.errorMessage
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: 15
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, text)) + 2
                }
                PillButton {
                    objectName: "retryButton"
                    width: parent.width
                    kind: PillStyle.Primary
                    iconText: "\u21BB"
                    text: root.model.retryLabel
                    pressAction: () => root.retryRequested()
                }
            }
        }

        PillButton {
            objectName: "processingCancel"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.contentWidth
            Layout.preferredHeight: 52
            kind: PillStyle.Secondary
            text: root.model.cancelLabel
            pressAction: () => root.cancelRequested()
        }
    }
}
