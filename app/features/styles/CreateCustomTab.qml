import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The Create Custom tab: the button that writes a new style, then the user's custom styles, each with its
// pencil.
Item {
    id: tab
    objectName: "createCustomTab"

    property StylesScreenState screenState: null
    property var openActions: null

    readonly property alias model: custom

    function edit(row) {
        const style = tab.screenState ? tab.screenState.customStyleRow(row.id) : ({})
        if (style && style.id)
            StyleSheets.showCustomStyleForm(tab, style)
    }

    StyleCustomTabState { id: custom }

    PillButton {
        id: create
        objectName: "createCustomStyle"
        x: 16
        y: 4
        width: parent.width - 32
        height: 48
        iconText: "+"
        text: L10n.text("Create New Custom Style", "ကိုယ်ပိုင်ပုံစံ အသစ် ဖန်တီးမယ်")
        pressAction: () => StyleSheets.showCustomStyleForm(tab, null)
    }

    Item {
        anchors.top: create.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width

        StyleListSkeleton {
            objectName: "customSkeleton"
            visible: custom.phase === "loading"
            x: 16
            width: parent.width - 32
        }
        AppStatusView {
            id: status
            objectName: "customStatus"
            visible: custom.phase === "failed"
            anchors.fill: parent
            featureName: L10n.text("Custom styles", "ကိုယ်ပိုင်ပုံစံများ")
            retryAction: () => custom.retry()
            Component.onCompleted: status.model.setErrorParts(custom.errorTransient, custom.errorText)
            Connections {
                target: custom
                function onListChanged() { status.model.setErrorParts(custom.errorTransient, custom.errorText) }
            }
        }
        StylesEmptyState {
            objectName: "customEmpty"
            visible: custom.phase === "empty"
            anchors.fill: parent
            icon: "\u2728"
            title: L10n.text("No custom styles yet", "ကိုယ်ပိုင်ပုံစံ မရှိသေးပါ")
            subtitle: L10n.text("Create your own style with custom AI instructions",
                                "ကိုယ်ပိုင် AI ညွှန်ကြားချက်နဲ့ ကိုယ့်ပုံစံကို ဖန်တီးပါ")
        }
        Flickable {
            id: list
            objectName: "customList"
            visible: custom.phase === "list"
            anchors.fill: parent
            contentHeight: cards.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: cards
                x: 16
                width: list.width - 32
                spacing: 8
                Repeater {
                    model: custom.rows
                    StyleItemCard {
                        id: card
                        required property var modelData
                        objectName: "customCard-" + modelData.id
                        width: cards.width
                        item: modelData
                        trailing: pencil
                        onActionsRequested: if (tab.openActions) tab.openActions(card, modelData)
                        Component {
                            id: pencil
                            AppBarIcon {
                                objectName: "editStyle-" + card.modelData.id
                                iconText: "\u270E"
                                tooltip: L10n.text("Edit", "ပြင်မယ်", "style actions")
                                tapAction: () => tab.edit(card.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
