import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// The selected item's panel: its kind and text, where it was said, and what can be done with it (play from
// its topic's start, add an action item to the to-dos, ask the assistant about it).
Rectangle {
    id: panel

    required property var screenState
    readonly property var item: screenState.panel

    radius: 16
    color: AppTheme.colors.surface
    border.width: 1
    border.color: AppTheme.colors.outline
    implicitHeight: body.implicitHeight + 30

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.topMargin: 14
        anchors.rightMargin: 10
        anchors.bottomMargin: 16
        contentHeight: body.implicitHeight
        clip: true
        ColumnLayout {
            id: body
            width: parent.width
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                TintedIcon {
                    source: NoteMapLook.kindIcon(panel.item.kindName || "")
                    sourceSize: Qt.size(14, 14)
                    color: NoteMapLook.kind(panel.item.kindName || "", AppTheme.dark)
                }
                Text {
                    Layout.fillWidth: true
                    text: panel.item.kindWord || ""
                    font.family: AppTheme.bodyMedium.font.family
                    font.pixelSize: AppTheme.labelSmall.font.pixelSize
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: NoteMapLook.kind(panel.item.kindName || "", AppTheme.dark)
                }
                MapBarButton {
                    objectName: "mapPanelClose"
                    label: L10n.text("Close this panel", "ဒီအကွက်ကို ပိတ်မယ်")
                    keys: ["Esc"]
                    icon: "icons/close.svg"
                    onTapped: panel.screenState.deselect()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.rightMargin: 8
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: panel.item.text || ""
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.MapContent, text)
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(16.5, Font.DemiBold)
                }
                Text {
                    Layout.fillWidth: true
                    visible: (panel.item.detail || "") !== ""
                    text: panel.item.detail || ""
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodyMedium.font.pixelSize)
                }
                Text {
                    Layout.fillWidth: true
                    text: panel.item.context || ""
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
                Item { implicitHeight: 10 }
                NoteMapPanelAction {
                    objectName: "mapPanelPlay"
                    visible: !!panel.item.canPlay
                    primary: true
                    iconSource: "icons/play.svg"
                    label: panel.item.playLabel || ""
                    keyHint: "P"
                    onRun: panel.screenState.playSelected()
                }
                NoteMapPanelAction {
                    objectName: "mapPanelAdd"
                    visible: !!panel.item.canAdd
                    enabled: !panel.item.alreadyTodo
                    iconSource: "icons/playlist-add.svg"
                    label: panel.item.alreadyTodo ? L10n.text("On your To-do list", "လုပ်ရန်စာရင်းထဲမှာ ရှိပြီ")
                                                  : L10n.text("Add to To-do", "လုပ်ရန်စာရင်းထဲ ထည့်မယ်")
                    onRun: panel.screenState.addTodo()
                }
                NoteMapPanelAction {
                    objectName: "mapPanelAsk"
                    iconSource: "icons/sparkle.svg"
                    label: L10n.text("Ask AI about this", "ဒါကို AI ကို မေးမယ်")
                    onRun: panel.screenState.ask()
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.text("The map stays where you left it. Esc closes this panel.",
                                    "မြေပုံက ထားခဲ့တဲ့နေရာမှာပဲ ရှိနေမယ်။ Esc နှိပ်ရင် ဒီအကွက် ပိတ်မယ်။")
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
            }
        }
    }
}
