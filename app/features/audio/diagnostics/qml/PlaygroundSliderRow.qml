import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme

// One slider of the playground: label, value text, help, and the slider itself, reporting on every move.
// `spec` holds minimum, maximum, step, divisions, knob and text; disabled without a change action.
ColumnLayout {
    id: row

    property string label: ""
    property string help: ""
    property var spec: ({})
    property var changeAction: null

    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: row.label
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textPrimary
        }
        Text {
            objectName: "sliderValue"
            text: row.spec.text || ""
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textPrimary
        }
    }
    Slider {
        objectName: "slider"
        Layout.fillWidth: true
        from: row.spec.minimum || 0
        to: row.spec.maximum || 1
        stepSize: row.spec.step || 0
        snapMode: Slider.SnapAlways
        value: row.spec.knob || 0
        enabled: typeof row.changeAction === "function"
        onMoved: row.changeAction(value)
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: row.help
        font.pixelSize: 11
        color: AppTheme.colors.textSecondary
    }
}
