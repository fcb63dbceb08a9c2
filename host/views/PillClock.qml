import QtQuick

// The elapsed time with every digit in a cell of the widest digit's width, so that the bar keeps its width
// while the seconds count.
Row {
    id: clock

    property string text
    property color colour

    readonly property real digitWidth: {
        let widest = 0;
        for (let digit = 0; digit <= 9; ++digit)
            widest = Math.max(widest, metrics.advanceWidth(String(digit)));
        return Math.ceil(widest);
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: probe
        visible: false
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    FontMetrics {
        id: metrics
        font: probe.font
    }

    Repeater {
        model: clock.text.split("")
        Text {
            required property string modelData
            width: /[0-9]/.test(modelData) ? clock.digitWidth : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            text: modelData
            font: probe.font
            color: clock.colour
        }
    }
}
