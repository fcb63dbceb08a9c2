import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The actions of one style: its name with its marks and description, then "Set as default" (not for the
// default style), "Edit" (custom styles only) and the removal (disabled for the default style). A row closes
// the sheet with its action: "default", "edit" or "remove".
Column {
    id: sheet
    objectName: "styleActionsSheet"

    property var item: ({})
    readonly property bool isDefault: !!item.isDefault
    readonly property bool custom: !!item.custom

    width: parent ? parent.width : 360
    padding: 0
    bottomPadding: 16

    Item { width: 1; height: 8 }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40; height: 4; radius: 2
        color: AppTheme.components.sheetHandle
    }
    Item { width: 1; height: 12 }
    Column {
        x: 20
        width: sheet.width - 40
        spacing: 4
        Flow {
            width: parent.width
            spacing: 6
            Text {
                text: sheet.item.name || ""
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, parent.width)
                elide: Text.ElideRight
                font: AppTheme.font(17, Font.Bold)
                color: AppTheme.colors.textPrimary
            }
            DefaultChip { visible: sheet.isDefault }
            CustomBadge { visible: sheet.custom }
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: sheet.item.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
    Item { width: 1; height: 12 }
    Rectangle { width: sheet.width; height: 1; color: AppTheme.components.divider }

    StyleActionRow {
        objectName: "actionSetDefault"
        visible: !sheet.isDefault
        width: sheet.width
        mark: "\u2606"
        title: L10n.text("Set as default", "မူလအဖြစ် သတ်မှတ်မယ်")
        onClicked: ModalSheets.close(sheet, "default")
    }
    StyleActionRow {
        objectName: "actionEdit"
        visible: sheet.custom
        width: sheet.width
        mark: "\u270E"
        title: L10n.text("Edit", "ပြင်မယ်", "style actions")
        onClicked: ModalSheets.close(sheet, "edit")
    }
    StyleActionRow {
        objectName: "actionRemove"
        width: sheet.width
        mark: "\u2715"
        enabled: !sheet.isDefault
        tone: StylesScreenLook.destructive(AppTheme.dark)
        title: sheet.custom ? L10n.text("Delete custom style", "ကိုယ်ပိုင်ပုံစံကို ဖျက်မယ်")
                            : L10n.text("Remove from library", "စာကြည့်တိုက်မှ ဖယ်ရှားမယ်")
        subtitle: sheet.isDefault ? L10n.text("Set another style as default first",
                                              "အရင်ဆုံး တခြားပုံစံကို မူလအဖြစ် သတ်မှတ်ပါ") : ""
        onClicked: ModalSheets.close(sheet, "remove")
    }
}
