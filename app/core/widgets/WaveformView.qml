import QtQuick
import Corvella.Widgets
import Corvella.Theme

// A recording's waveform with its played part, or the shimmering placeholder while the peaks load.
Item {
    id: root

    // The recording's peak values (0 to 1, in time order); empty or undefined when there are none yet.
    property var peaks: []
    property bool loading: false
    property real progress: 0
    property color baseColor: AppTheme.colors.textFaint
    property color playedColor: AppTheme.colors.primary
    property real minBarFraction: 0.06
    property bool reducedMotion: false

    readonly property bool hasPeaks: !!peaks && peaks.length > 0
    readonly property alias painter: painter
    readonly property alias shimmer: shimmerDriver

    WaveformShimmer {
        id: shimmerDriver
        active: root.loading && !root.hasPeaks
        reducedMotion: root.reducedMotion
    }

    WaveformPainter {
        id: painter
        anchors.fill: parent
        peaks: root.hasPeaks ? root.peaks : painter.placeholderPeaks
        progress: root.hasPeaks ? Math.max(0, Math.min(1, root.progress)) : undefined
        playedColor: root.hasPeaks ? root.playedColor : root.baseColor
        baseColor: root.baseColor
        minBarFraction: root.minBarFraction
        shimmer: !root.hasPeaks
        shimmerPhase: root.hasPeaks ? undefined : shimmerDriver.phase
    }
}
