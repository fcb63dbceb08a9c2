import QtQuick
import Corvella.Study
import Corvella.Theme

// The confetti over a good score: 22 pieces thrown out from the centre over 1100 ms, once, as soon as it shows.
BurstPainter {
    id: root
    objectName: "practiceBurst"

    enabled: false
    colours: StudyLook.burstColours(AppTheme.colors.primary)

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: 1100
        easing.type: Easing.OutCubic
    }
}
