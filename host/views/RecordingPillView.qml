import QtQuick
import QtQuick.Layouts
import Corvella.Host

// The floating recording bar: the running recording (status dot, clock, what is captured, pause or resume,
// finish, hide), the note being made, or the note made with Open. Everything it shows and does comes from
// `pill`; dragging its background moves the bar.
Item {
    id: root

    required property var pill
    readonly property var colours: PillPalette.of(pill.dark)
    readonly property string rowState: pill.rowState
    readonly property bool recording: rowState === "recording"
    readonly property bool tipShown: recording && hideButton.hovered
    readonly property int shadowMargin: 8

    implicitWidth: capsule.width + 2 * shadowMargin
    implicitHeight: capsule.height + 2 * shadowMargin + (tipShown ? tip.height + 4 : 0)

    // A soft shadow, stronger in the dark scheme.
    Rectangle {
        x: capsule.x - 2
        y: capsule.y + 1
        width: capsule.width + 4
        height: capsule.height + 4
        radius: height / 2
        color: root.colours.shadow
        opacity: 0.35
    }
    Rectangle {
        x: capsule.x
        y: capsule.y + 1
        width: capsule.width
        height: capsule.height + 1
        radius: height / 2
        color: root.colours.shadow
        opacity: 0.6
    }

    Rectangle {
        id: capsule
        objectName: "pillCapsule"
        x: root.shadowMargin
        y: root.shadowMargin
        width: row.implicitWidth + 2 * 10
        height: Math.max(38, row.implicitHeight + 12)
        radius: height / 2
        color: root.colours.surface
        border.color: root.colours.line
        border.width: 1

        // The background moves the bar; the buttons above it take their own presses.
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => root.pill.beginDrag(mapToGlobal(mouse.x, mouse.y))
            onPositionChanged: mouse => root.pill.dragTo(mapToGlobal(mouse.x, mouse.y))
            onReleased: root.pill.endDrag()
            onCanceled: root.pill.endDrag()
        }

        RowLayout {
            id: row
            objectName: "pillRow"
            anchors.centerIn: parent
            spacing: 10

            // Recording or paused.
            Rectangle {
                objectName: "pillStatusDot"
                visible: root.recording
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: root.pill.paused ? root.colours.warn : root.colours.rec
            }
            PillClock {
                objectName: "pillClock"
                visible: root.recording
                text: root.pill.clock
                colour: root.colours.ink
            }
            Text {
                objectName: "pillMeetingLine"
                visible: root.recording
                text: root.pill.meetingText
                maximumLineCount: 1
                font.pixelSize: 12
                color: root.colours.sub
            }
            PillCapsuleButton {
                objectName: "pillAllow"
                visible: root.recording && !root.pill.meetingAudioOn
                title: root.pill.allowText
                fill: root.colours.warnFill
                textColour: root.colours.warn
                onClicked: root.pill.allowMeetingAudio()
            }
            PillRoundButton {
                objectName: "pillPauseResume"
                visible: root.recording
                glyph: root.pill.paused ? "play" : "pause"
                name: root.pill.paused ? "resume" : "pause"
                color: root.colours.chip
                glyphColour: root.colours.ink
                onClicked: root.pill.pauseOrResume()
            }
            PillCapsuleButton {
                objectName: "pillFinish"
                visible: root.recording
                title: root.pill.finishText
                icon: "stop"
                fill: root.colours.brand
                textColour: root.colours.onBrand
                onClicked: root.pill.finish()
            }
            PillRoundButton {
                id: hideButton
                objectName: "pillHide"
                visible: root.recording
                glyph: "chevronDown"
                name: root.pill.hideTip
                color: "transparent"
                glyphColour: root.colours.sub
                onClicked: root.pill.hide()
            }

            // The note made.
            PillGlyph {
                objectName: "pillCheck"
                visible: root.rowState === "ready"
                kind: "checkCircle"
                colour: root.colours.done
                cutColour: root.colours.surface
                size: 16
            }
            Text {
                objectName: "pillReadyText"
                visible: root.rowState === "ready"
                text: root.pill.readyText
                maximumLineCount: 1
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.colours.ink
            }
            PillCapsuleButton {
                objectName: "pillOpen"
                visible: root.rowState === "ready" && root.pill.canOpen
                title: root.pill.openText
                fill: root.colours.brand
                textColour: root.colours.onBrand
                onClicked: root.pill.open()
            }
            PillRoundButton {
                objectName: "pillDismiss"
                visible: root.rowState === "ready"
                glyph: "xmark"
                name: "dismiss"
                color: root.colours.chip
                glyphColour: root.colours.sub
                onClicked: root.pill.dismiss()
            }

            // The note being made.
            PillSpinner {
                objectName: "pillSpinner"
                visible: root.rowState === "working"
                colour: root.colours.ink
            }
            Text {
                objectName: "pillWorkingText"
                visible: root.rowState === "working"
                text: root.pill.workingText
                maximumLineCount: 1
                font.pixelSize: 13
                font.weight: Font.Medium
                color: root.colours.ink
            }
        }
    }

    // The Hide button's tooltip, under the bar, which grows to hold it.
    Rectangle {
        id: tip
        objectName: "pillHideTip"
        visible: root.tipShown
        x: Math.max(0, capsule.x + capsule.width - width)
        y: capsule.y + capsule.height + 4
        width: tipText.implicitWidth + 16
        height: tipText.implicitHeight + 8
        radius: 6
        color: root.colours.surface
        border.color: root.colours.line
        Text {
            id: tipText
            anchors.centerIn: parent
            text: root.pill.hideTip
            font.pixelSize: 11
            color: root.colours.ink
        }
    }
}
