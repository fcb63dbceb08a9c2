import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.RecorderPanel

// The expanded card's header: an icon and a status, Discard in the recorder view, and Minimize. A downward
// fling on it minimises too.
Item {
    id: header

    property QtObject model: null
    property QtObject controller: null
    readonly property var row: model ? model.header : ({})
    readonly property color toneColor: (row.tone === PanelLook.Neutral && row.pulsingDot)
                                       ? AppTheme.colors.textPrimary
                                       : PanelLook.toneColor(row.tone || 0, AppTheme.dark)

    implicitHeight: 40

    DragHandler {
        id: fling
        target: null
        xAxis.enabled: false
        onActiveChanged: if (!active && centroid.velocity.y > 0 && translation.y > 12 && header.controller)
                             header.controller.minimise()
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        StatusDot {
            visible: header.row.pulsingDot === true
            running: header.model ? header.model.animationsOn : false
            anchors.verticalCenter: parent.verticalCenter
        }
        PanelGlyph {
            visible: header.row.pulsingDot !== true && (header.row.glyph || "") !== ""
            text: header.row.glyph || ""
            color: header.toneColor
            size: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "headerStatus"
            visible: text !== ""
            text: header.row.text || ""
            color: header.toneColor
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Button {
            objectName: "rec-discard"
            visible: header.row.closeOrDiscard === true
            flat: true
            text: PanelLook.glyph("bin") + "  " + L10n.text("Discard", "ဖယ်ရှားမည်", "recorder panel")
            onClicked: if (header.controller) header.controller.pressDiscard()
        }
        ToolButton {
            objectName: "rec-minimize"
            text: PanelLook.glyph("arrow-down")
            font.pixelSize: 18
            ToolTip.visible: hovered
            ToolTip.text: L10n.text("Minimize", "ချုံ့ရန်")
            Accessible.name: L10n.text("Minimize", "ချုံ့ရန်")
            onClicked: if (header.controller) header.controller.minimise()
        }
    }
}
