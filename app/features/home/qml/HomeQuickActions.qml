import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Home
import Corvella.Translate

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
        font.pixelSize: Math.round(15 * AppTheme.textScale)
        font.bold: true
        color: AppTheme.colors.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    // Equal widths whatever the labels, every card as tall as the tallest.
    Row {
        id: cards
        objectName: "homeQuickActionsRow"
        width: parent.width
        spacing: 8
        readonly property int count: Math.max(1, actions.count)
        readonly property real cardWidth: (width - spacing * (count - 1)) / count
        property real tallest: 0

        function measure() {
            let most = 0
            for (let i = 0; i < actions.count; ++i) {
                const card = actions.itemAt(i)
                if (card)
                    most = Math.max(most, card.implicitHeight)
            }
            tallest = most
        }

        Repeater {
            id: actions
            model: block.model.quickActions
            onItemAdded: Qt.callLater(cards.measure)
            onItemRemoved: Qt.callLater(cards.measure)
            HomeQuickActionCard {
                required property var modelData
                objectName: "homeQuickAction_" + modelData.kind
                width: cards.cardWidth
                height: Math.max(implicitHeight, cards.tallest)
                kind: modelData.kind
                label: modelData.label
                onImplicitHeightChanged: Qt.callLater(cards.measure)
                onTapped: block.model.quickAction(modelData.kind)
            }
        }
    }

    TranslateHomeRow {
        width: parent.width
    }
}
