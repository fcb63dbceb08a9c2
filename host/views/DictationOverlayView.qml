import QtQuick
import QtQuick.Layouts
import Corvella.Host
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// The dictation overlay: a dark pill with one line of state near the caret, or, when the text could not be
// pasted, a card that says it is on the clipboard. It draws what the controller publishes; its buttons say
// what was asked of it through the signals.
Item {
    id: root

    // The controller's phase: "kind", "message", "icon", "why", "flag".
    property var phase: ({ kind: "idle" })
    property real level: 0
    property string listeningHint: ""
    property string outputTag: ""
    property bool sessionHandsFree: false
    property bool handsFreeSetting: false
    property bool copies: false
    // The time listened so far as the clock shows it; empty while not known.
    property string elapsed: ""
    // How long the take has been written down; negative while not known.
    property int writingMs: -1
    // The app's texts by label key.
    property var labels: ({})
    // Whether the overlay is on screen: the indicators' clock runs only then.
    property bool shown: true
    property bool reduceMotion: AppMotion.reduced
    readonly property alias content: content
    readonly property alias motion: motion

    signal copyClicked()
    signal closeClicked()
    signal settingsClicked()

    implicitWidth: content.row === "card" ? 420 : 720
    implicitHeight: content.row === "card" ? 190 : 64

    DictationOverlayContent {
        id: content
        phase: root.phase
        copies: root.copies
        handsFreeSetting: root.handsFreeSetting
        sessionHandsFree: root.sessionHandsFree
        listeningHint: root.listeningHint
        outputTag: root.outputTag
        writingMs: root.writingMs
        labels: root.labels
    }
    IndicatorMotion {
        id: motion
        reduced: root.reduceMotion
    }
    // One clock for every indicator, at most 30 steps a second, only while something on screen moves.
    FrameAnimation {
        id: clock
        property real lastStep: -1
        running: root.shown && root.visible && (content.row === "listening" || content.row === "writing")
        onTriggered: {
            if (elapsedTime - lastStep < 1 / 30 && lastStep >= 0)
                return
            lastStep = elapsedTime
            motion.seconds = elapsedTime
        }
        onRunningChanged: lastStep = -1
    }

    // Each time the listening row comes on screen its bars start afresh.
    readonly property bool listeningShown: shown && content.row === "listening"
    onListeningShownChanged: if (listeningShown) waveform.history.restart()

    onPhaseChanged: {
        if (!root.reduceMotion && (content.row === "inserted" || content.row === "copied"))
            bounce.restart()
    }

    Item {
        id: pillArea
        anchors.fill: parent
        visible: content.row !== "card"

        Rectangle {
            id: pill
            objectName: "pill"
            anchors.centerIn: parent
            width: Math.min(Math.ceil(pillRow.implicitWidth) + 28, pillArea.width - 8)
            height: pillRow.implicitHeight + 20
            radius: height / 2
            color: DictationOverlayLook.surface
            border.color: DictationOverlayLook.outline
            border.width: 1
            clip: true
            // Springs to the new size when the phase changes what the pill holds.
            Behavior on width {
                enabled: !root.reduceMotion && root.shown
                SpringAnimation { spring: 5.5; damping: 0.5; epsilon: 0.5 }
            }

            RowLayout {
                id: pillRow
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 8

                PulsingDot {
                    visible: content.row === "listening"
                    motion: motion
                    Layout.alignment: Qt.AlignVCenter
                }
                LiveWaveform {
                    id: waveform
                    objectName: "waveform"
                    visible: content.row === "listening"
                    level: root.level
                    Layout.alignment: Qt.AlignVCenter
                }
                WritingPencil {
                    visible: content.row === "writing"
                    motion: motion
                    Layout.alignment: Qt.AlignVCenter
                }
                TintedIcon {
                    id: leadingIcon
                    objectName: "leadingIcon"
                    visible: content.row !== "listening" && content.row !== "writing"
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    Layout.alignment: Qt.AlignVCenter
                    sourceSize: Qt.size(32, 32)
                    source: content.icon ? Qt.resolvedUrl("icons/" + content.icon + ".svg") : ""
                    color: DictationOverlayLook.tone(content.iconTone)

                    SequentialAnimation {
                        id: bounce
                        NumberAnimation { target: leadingIcon; property: "scale"; to: 1.3; duration: 140; easing.type: Easing.OutQuad }
                        NumberAnimation { target: leadingIcon; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
                    }
                }
                ShimmerText {
                    objectName: "writingLabel"
                    visible: content.shimmers
                    motion: motion
                    text: content.mainText
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.alignment: Qt.AlignVCenter
                }
                ShimmerDots {
                    objectName: "dots"
                    visible: content.dots
                    motion: motion
                    Layout.alignment: Qt.AlignVCenter
                }
                Text {
                    id: mainLine
                    objectName: "mainLine"
                    visible: !content.shimmers
                    text: content.mainText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: content.mainWarns ? DictationOverlayLook.warning : DictationOverlayLook.text
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.alignment: Qt.AlignVCenter
                    // The listening line and its hints change with a short cross-fade.
                    Behavior on text {
                        enabled: !root.reduceMotion && content.row === "listening" && root.shown
                        SequentialAnimation {
                            NumberAnimation { target: mainLine; property: "opacity"; to: 0; duration: 100; easing.type: Easing.OutQuad }
                            PropertyAction {}
                            NumberAnimation { target: mainLine; property: "opacity"; to: 1; duration: 100; easing.type: Easing.OutQuad }
                        }
                    }
                }
                Rectangle {
                    objectName: "tag"
                    visible: content.tagText.length > 0
                    implicitWidth: tagLabel.implicitWidth + 12
                    implicitHeight: tagLabel.implicitHeight + 4
                    radius: height / 2
                    color: DictationOverlayLook.tagFill
                    Layout.alignment: Qt.AlignVCenter

                    Text {
                        id: tagLabel
                        anchors.centerIn: parent
                        text: content.tagText
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: DictationOverlayLook.accent
                    }
                }
                Text {
                    id: elapsedLine
                    objectName: "elapsed"
                    visible: content.row === "listening" && root.elapsed.length > 0
                    text: root.elapsed
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: DictationOverlayLook.secondaryText
                    // As wide as the widest time of its length, so that the pill does not twitch every second.
                    Layout.preferredWidth: Math.max(implicitWidth, widestTime.advanceWidth)
                    Layout.alignment: Qt.AlignVCenter

                    TextMetrics {
                        id: widestTime
                        font: elapsedLine.font
                        text: root.elapsed.replace(/[0-9]/g, "0")
                    }
                }
                Text {
                    objectName: "secondaryLine"
                    visible: content.row !== "card" && content.secondaryText.length > 0
                    text: content.secondaryText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 12
                    color: DictationOverlayLook.secondaryText
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.alignment: Qt.AlignVCenter
                }
                OverlayCapsuleButton {
                    objectName: "pillCopy"
                    visible: content.row === "refused" && content.copyButton
                    text: content.copyLabel
                    Layout.alignment: Qt.AlignVCenter
                    onClicked: root.copyClicked()
                }
            }
        }
    }

    DictationOverlayCard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // Lines taller than the card was drawn for (Burmese, larger text) cut the dictated text shorter
        // rather than push the title out of the panel.
        height: Math.min(implicitHeight, root.height)
        visible: content.row === "card"
        content: content
        onCopyClicked: root.copyClicked()
        onCloseClicked: root.closeClicked()
        onSettingsClicked: root.settingsClicked()
    }
}
