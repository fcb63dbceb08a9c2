import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteMap

// The overview panel of both maps: its caption and switch, and while switched on the minimap of the whole map,
// on which a press or drag centres the view. The screen state gives the boxes, the marked ones, the view and
// the switch.
MapBar {
    id: panel

    required property var screenState

    Column {
        width: 222
        spacing: 4
        Item {
            width: parent.width
            height: toggle.height
            Text {
                x: 6
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.text("Overview", "ခြုံငုံပုံ")
                color: AppTheme.colors.textSecondary
                font: AppTheme.font(AppTheme.labelSmall.font.pixelSize)
            }
            MapBarButton {
                id: toggle
                objectName: "mapOverviewToggle"
                anchors.right: parent.right
                compact: true
                label: L10n.text("Show or hide the overview", "ခြုံငုံပုံကို ပြမယ် သို့မဟုတ် ဝှက်မယ်")
                keys: ["M"]
                icon: "icons/map.svg"
                onTapped: panel.screenState.toggleOverview()
            }
        }
        MapOverviewItem {
            objectName: "mapOverview"
            visible: panel.screenState.overviewShown
            width: 220
            height: visible ? 140 : 0
            boxes: panel.screenState.overviewBoxes
            marked: panel.screenState.overviewMarked
            viewScale: panel.screenState.viewScale
            viewOffset: panel.screenState.viewOffset
            screenSize: panel.screenState.screenSize
            background: AppTheme.colors.surfaceContainerHighest
            boxColor: NoteMapLook.overviewBox(AppTheme.dark)
            markColor: NoteMapLook.overviewMark()
            frameColor: NoteMapLook.overviewFrame(AppTheme.dark)
            onGo: world => panel.screenState.goTo(world)
        }
    }
}
