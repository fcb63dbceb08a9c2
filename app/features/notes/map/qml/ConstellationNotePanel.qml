import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// The selected note's panel: its group, title and links, opening it, and its closest notes, each of which
// selects that note.
Rectangle {
    id: panel

    required property var screenState
    readonly property var note: screenState.panel
    readonly property var neighbours: note.neighbours || []

    radius: 16
    color: AppTheme.colors.surface
    Behavior on color { ColorAnimation { duration: 200 } }
    border.width: 1
    border.color: AppTheme.colors.outline
    implicitHeight: body.implicitHeight + 30

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.topMargin: 14
        anchors.rightMargin: 10
        anchors.bottomMargin: 16
        contentWidth: width
        contentHeight: body.implicitHeight
        clip: true
        ColumnLayout {
            id: body
            width: scroller.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: (panel.note.group || "").toUpperCase()
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: AppTheme.labelSmall.font.pixelSize
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: NoteMapLook.selectedBorder()
                }
                MapBarButton {
                    objectName: "constellationPanelClose"
                    label: L10n.text("Close this panel", "ဒီအကွက်ကို ပိတ်မယ်")
                    keys: ["Esc"]
                    icon: "icons/close.svg"
                    onTapped: panel.screenState.deselect()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.rightMargin: 8
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: panel.note.title || ""
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.MapContent, text)
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(16.5, Font.DemiBold)
                }
                Text {
                    Layout.fillWidth: true
                    text: panel.note.degreeText || ""
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
                Item { implicitHeight: 14 }
                NoteMapPanelAction {
                    objectName: "constellationOpenNote"
                    primary: true
                    iconSource: "icons/north-east.svg"
                    label: L10n.text("Open this note", "ဒီမှတ်စုကို ဖွင့်မယ်")
                    keyHint: "↵"
                    onRun: panel.screenState.openSelected()
                }
                Item { implicitHeight: 16 }
                Text {
                    text: L10n.text("Closest notes", "အနီးစပ်ဆုံး မှတ်စုများ").toUpperCase()
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: AppTheme.labelSmall.font.pixelSize
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: AppTheme.colors.textSecondary
                }
                Item { implicitHeight: 4 }
                Text {
                    Layout.fillWidth: true
                    visible: panel.neighbours.length === 0
                    text: L10n.text("Nothing in your library stands out as close to this note yet.",
                                    "သင့်မှတ်စုတွေထဲမှာ ဒီမှတ်စုနဲ့ သိသိသာသာ နီးစပ်တာ မရှိသေးပါဘူး။")
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
                Repeater {
                    model: panel.neighbours
                    Item {
                        id: row
                        required property var modelData
                        objectName: "constellationNeighbour:" + modelData.id
                        Layout.fillWidth: true
                        implicitHeight: rowText.implicitHeight + 16
                        Column {
                            id: rowText
                            y: 8
                            width: parent.width
                            Text {
                                width: parent.width
                                text: row.modelData.title
                                wrapMode: Text.Wrap
                                lineHeightMode: Text.ProportionalHeight
                                lineHeight: L10n.lineHeight(LineSpacing.MapContent, text)
                                color: AppTheme.colors.onSurface
                                font: AppTheme.font(13, Font.DemiBold)
                            }
                            Text {
                                width: parent.width
                                text: row.modelData.line
                                wrapMode: Text.Wrap
                                color: AppTheme.colors.textSecondary
                                font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: AppTheme.colors.outline
                            opacity: 0.6
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: row.modelData.title
                        Accessible.onPressAction: panel.screenState.select(row.modelData.id)
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: panel.screenState.select(row.modelData.id)
                        }
                    }
                }
                Item { implicitHeight: 12 }
                Text {
                    Layout.fillWidth: true
                    text: L10n.text("Opening a note keeps this map. Come back and it is exactly where you left it.",
                                    "မှတ်စုကို ဖွင့်လည်း ဒီမြေပုံ ရှိနေမယ်။ ပြန်လာရင် ထားခဲ့တဲ့အတိုင်း တွေ့ရမယ်။")
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
            }
        }
    }
}
