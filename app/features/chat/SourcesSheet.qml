import QtQuick
import QtQuick.Window
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// The web sources of an answer: grip, a globe with the count and a close button, then one card per source,
// scrolling within at most 70 % of the window's height.
Item {
    id: root

    property var sources: []
    readonly property real maxHeight: Math.round((Window.window ? Window.window.height : 800) * 0.7)

    objectName: "sourcesSheet"
    implicitWidth: 560
    implicitHeight: Math.min(maxHeight, grip.implicitHeight + header.height + list.contentHeight + 16)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.components.sheetBackground
        radius: 24
    }
    SheetGrip {
        id: grip
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        SheetHandle {}
    }
    Item {
        id: header
        anchors.top: grip.bottom
        width: parent.width
        height: 52
        TintedIcon {
            id: globe
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            source: Qt.resolvedUrl("icons/globe.svg")
            color: AppTheme.colors.primary
        }
        Text {
            anchors.left: globe.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.languageCode !== "" ? ChatViews.sourcesCountText(root.sources.length) : ""
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(16 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
        AppBarIcon {
            objectName: "sourcesSheetClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/close.svg")
            tooltip: L10n.text("Close", "ပိတ်မယ်", "chat sheets")
            tapAction: () => ModalSheets.close(root, null)
        }
    }
    ListView {
        id: list
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 16
        width: parent.width - 32
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: root.sources
        delegate: SourceCard {
            required property var modelData
            width: list.width
            source: modelData
        }
    }
}
