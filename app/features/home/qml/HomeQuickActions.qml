import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Home

// "Quick Actions": a row of equal cards, stretched to the tallest, and the translate entry below it.
Column {
    id: block

    required property HomeScreenModel model

    objectName: "homeQuickActions"

    Text {
        width: parent.width
        height: 44
        verticalAlignment: Text.AlignVCenter
        text: L10n.text("Quick Actions", "အမြန်လုပ်ဆောင်ချက်များ")
        font.pixelSize: 15
        font.bold: true
        color: AppTheme.colors.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    RowLayout {
        id: cards
        objectName: "homeQuickActionsRow"
        width: parent.width
        spacing: 8

        Repeater {
            model: block.model.quickActions
            HomeQuickActionCard {
                required property var modelData
                objectName: "homeQuickAction_" + modelData.kind
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Equal widths whatever the labels.
                Layout.preferredWidth: 1
                kind: modelData.kind
                label: modelData.label
                onTapped: block.model.quickAction(modelData.kind)
            }
        }
    }

    TranslateHomeRow {
        width: parent.width
    }
}
