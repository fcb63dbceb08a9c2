import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// A diagnostics player's waveform, 48 px high: the bars with the played part, a seek by tap or horizontal
// drag; without peaks a spinner while they are made, or a line that shows why there are none on a tap.
Column {
    id: strip

    property var peaks: []
    property bool loading: false
    property string errorText: ""
    property real progress: 0
    property bool errorShown: false
    readonly property bool hasPeaks: !!peaks && peaks.length > 0

    signal seek(real fraction)

    onErrorTextChanged: errorShown = false
    spacing: 6

    Item {
        width: strip.width
        height: 48

        WaveformView {
            visible: strip.hasPeaks
            anchors.fill: parent
            peaks: strip.peaks
            progress: strip.progress
            baseColor: AppTheme.colors.outline
            reducedMotion: true
        }
        MouseArea {
            objectName: "stripSeekArea"
            visible: strip.hasPeaks
            anchors.fill: parent
            preventStealing: true
            function seekAt(x) {
                if (width > 0)
                    strip.seek(Math.max(0, Math.min(1, x / width)))
            }
            onPressed: mouse => seekAt(mouse.x)
            onPositionChanged: mouse => seekAt(mouse.x)
        }

        Row {
            visible: !strip.hasPeaks && strip.loading
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Spinner {
                width: 14
                height: 14
                color: AppTheme.colors.primary
            }
            Text {
                text: L10n.text("Rendering waveform…", "Waveform ဆွဲနေပါတယ်…")
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
            }
        }
        Text {
            objectName: "stripMessage"
            visible: !strip.hasPeaks && !strip.loading
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            elide: Text.ElideRight
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            text: strip.errorText === "" ? L10n.text("Waveform unavailable", "Waveform မရနိုင်ပါ")
                  : strip.errorShown ? L10n.text("Tap to hide error", "Error ကို ဖျောက်ဖို့ နှိပ်ပါ")
                  : L10n.text("Waveform unavailable · tap to see error", "Waveform မရနိုင်ပါ · error ကြည့်ဖို့ နှိပ်ပါ")
            MouseArea {
                anchors.fill: parent
                enabled: strip.errorText !== ""
                onClicked: strip.errorShown = !strip.errorShown
            }
        }
    }
    Rectangle {
        objectName: "stripError"
        visible: strip.errorShown && strip.errorText !== ""
        width: strip.width
        height: visible ? errorBox.implicitHeight + 12 : 0
        radius: 6
        color: "transparent"
        border.color: AppTheme.colors.outline
        TextEdit {
            id: errorBox
            x: 6
            y: 6
            width: parent.width - 12
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: strip.errorText
            font.family: "monospace"
            font.pixelSize: 11
            color: AppTheme.colors.textPrimary
        }
    }
}
