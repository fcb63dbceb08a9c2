import QtQuick
import Corvella.AudioTrimSheet
import Corvella.Theme
import Corvella.Widgets

// The whole recording's waveform with the two handles and the playhead. A press away from the handles
// places the playhead; a horizontal drag moves the handle it starts beside (low enough on the waveform), or
// scrubs. The whole area takes every press.
Item {
    id: root

    property var sheet: null
    property var gestures: null
    property var peaks: []
    property bool loading: false
    property bool reducedMotion: false

    implicitHeight: 140

    onWidthChanged: if (gestures) gestures.width = width
    onGesturesChanged: if (gestures) gestures.width = width

    WaveformShimmer {
        id: shimmer
        active: root.loading && root.peaks.length === 0
        reducedMotion: root.reducedMotion
    }

    TrimWaveformPainter {
        id: painter
        objectName: "trimWaveformPainter"
        anchors.fill: parent
        peaks: root.peaks
        loading: root.loading
        shimmerPhase: shimmer.phase
        barColor: AppTheme.colors.textSecondary
        cutColor: AppTheme.colors.outline
        playheadColor: AppTheme.colors.textPrimary
        totalMs: root.sheet ? root.sheet.totalMs : 0
        startMs: root.sheet ? root.sheet.startMs : 0
        endMs: root.sheet ? root.sheet.endMs : 0
        playheadMs: root.sheet ? root.sheet.playheadMs : 0
    }

    MouseArea {
        id: area
        objectName: "trimWaveformArea"
        anchors.fill: parent
        preventStealing: true
        property real pressX: 0
        property real pressY: 0
        property bool dragging: false

        onPressed: mouse => {
            pressX = mouse.x
            pressY = mouse.y
            dragging = false
            if (root.gestures)
                root.gestures.press(mouse.x)
        }
        onPositionChanged: mouse => {
            if (!root.gestures)
                return
            if (!dragging && Math.abs(mouse.x - pressX) >= Qt.styleHints.startDragDistance) {
                dragging = true
                root.gestures.dragStart(pressX, pressY)
            }
            if (dragging)
                root.gestures.dragUpdate(mouse.x)
        }
        onReleased: {
            if (dragging && root.gestures)
                root.gestures.dragEnd()
            dragging = false
        }
        onCanceled: {
            if (dragging && root.gestures)
                root.gestures.dragEnd()
            dragging = false
        }
    }
}
