import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.RecorderPanel

// The collapsed panel: the leading mark, the status, and a trailing group (a clock or "Tap to see", or the
// mini waveform, then a close button or an upward arrow). A tap opens the card (a made note is dismissed);
// a made note or an error can be swiped down.
MiniBarFrame {
    id: bar

    property QtObject model: null
    property QtObject controller: null
    readonly property var row: model ? model.miniBar : ({})
    readonly property color toneColor: PanelLook.toneColor(row.tone || 0, AppTheme.dark)
    readonly property bool swipeable: model !== null && (model.modeName === "completed" || model.modeName === "error")

    objectName: "panel_" + (model ? model.modeName : "idle")
    Accessible.role: Accessible.Button
    Accessible.name: row.accessibleLabel || ""
    Accessible.onPressAction: if (bar.controller) bar.controller.openFromCollapsedTap()

    transform: Translate { id: shift; y: drag.active ? Math.max(0, drag.translation.y) : 0 }

    TapHandler {
        id: tap
        onTapped: if (bar.controller) bar.controller.openFromCollapsedTap()
    }
    DragHandler {
        id: drag
        target: null
        enabled: bar.swipeable
        xAxis.enabled: false
        onActiveChanged: if (!active && translation.y > 24 && bar.model) bar.model.closeMiniBar()
    }

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        StatusDot {
            visible: bar.row.pulsingDot === true
            diameter: 8
            color: bar.toneColor
            running: bar.model ? bar.model.animationsOn : false
            anchors.verticalCenter: parent.verticalCenter
        }
        PanelGlyph {
            visible: bar.row.pulsingDot !== true && (bar.row.glyph || "") !== ""
            text: bar.row.glyph || ""
            color: bar.toneColor
            size: 18
        }
    }

    Text {
        id: status
        objectName: "miniBarStatus"
        anchors.left: leading.right
        anchors.leftMargin: 10
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.row.text || ""
        color: bar.toneColor
        font.pixelSize: 15
        font.bold: true
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        lineHeight: bar.row.lineHeight || 1.3
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            objectName: "miniBarTrailing"
            visible: text !== ""
            text: bar.row.trailing || ""
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: PanelLook.toneColor(PanelLook.Neutral, AppTheme.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        MiniWaveform {
            objectName: "miniWaveform"
            visible: (bar.row.trailing || "") === "" && bar.row.miniWave === true
            model: bar.model
            running: bar.model ? bar.model.animationsOn : false
            anchors.verticalCenter: parent.verticalCenter
        }
        AbstractButton {
            id: close
            objectName: "miniBarClose"
            visible: bar.row.closeOrDiscard === true
            width: 44
            height: 44
            Accessible.name: L10n.text("Close", "ပိတ်ရန်", "recorder panel")
            onClicked: if (bar.model) bar.model.closeMiniBar()
            contentItem: PanelGlyph {
                text: PanelLook.glyph("close")
                color: PanelLook.toneColor(PanelLook.Neutral, AppTheme.dark)
                size: 16
            }
        }
        PanelGlyph {
            visible: bar.row.closeOrDiscard !== true
            text: PanelLook.glyph("arrow-up")
            color: PanelLook.toneColor(PanelLook.Neutral, AppTheme.dark)
            size: 18
            anchors.verticalCenter: parent.verticalCenter
            width: 36
        }
    }
}
