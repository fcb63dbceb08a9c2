import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The My Library tab: the level chips, then the user's styles (each with its star), or what stands in their
// place while they load, after a failure, or when nothing is there.
Item {
    id: tab
    objectName: "myLibraryTab"

    property StylesScreenState screenState: null
    // Opens the style's actions sheet: (card, row).
    property var openActions: null
    signal browseRequested()

    readonly property alias model: library

    StyleLibraryTabState {
        id: library
        screen: tab.screenState
    }

    FilterChipsRow {
        id: chips
        objectName: "levelChips"
        x: 16
        width: parent.width - 32
        height: 48
        entries: library.levelChips
        onChose: key => library.setLevelFilter(key)
    }

    Item {
        id: body
        anchors.top: chips.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width

        StyleListSkeleton {
            objectName: "librarySkeleton"
            visible: library.phase === "loading"
            x: 16
            width: parent.width - 32
        }
        AppStatusView {
            id: status
            objectName: "libraryStatus"
            visible: library.phase === "failed"
            anchors.fill: parent
            featureName: L10n.text("My Styles", "ကျွန်ုပ်၏ ပုံစံများ", "styles screen")
            retryAction: () => library.retry()
            Component.onCompleted: status.model.setErrorParts(library.errorTransient, library.errorText)
            Connections {
                target: library
                function onListChanged() { status.model.setErrorParts(library.errorTransient, library.errorText) }
            }
        }
        StylesEmptyState {
            objectName: "libraryEmpty"
            visible: library.phase === "empty"
            anchors.fill: parent
            icon: "\u270E"
            title: L10n.text("No styles in your library", "စာကြည့်တိုက်ထဲမှာ ပုံစံ မရှိသေးပါ")
            subtitle: L10n.text("Browse & add styles from the catalog", "ကတ်တလောက်ထဲက ပုံစံတွေကို ကြည့်ပြီး ထည့်ပါ")
            buttonLabel: L10n.text("Add more styles", "ပုံစံ ထပ်ထည့်မယ်")
            filledButton: true
            onButtonTapped: tab.browseRequested()
        }
        StylesEmptyState {
            objectName: "libraryNoMatch"
            visible: library.phase === "noMatch"
            anchors.fill: parent
            icon: "\u2A5F"
            title: L10n.text("No styles match this filter", "ဒီစစ်ထုတ်ချက်နဲ့ ကိုက်တဲ့ ပုံစံ မရှိပါ")
            subtitle: L10n.text("Try a different level", "တခြားအဆင့်ကို စမ်းကြည့်ပါ")
            buttonLabel: L10n.text("All", "အားလုံး")
            onButtonTapped: library.setLevelFilter("")
        }
        Flickable {
            id: list
            objectName: "libraryList"
            visible: library.phase === "list"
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
                    model: library.rows
                    StyleItemCard {
                        id: card
                        required property var modelData
                        objectName: "styleCard-" + modelData.id
                        width: cards.width
                        item: modelData
                        trailing: modelData.busy ? busySlot : starSlot
                        onActionsRequested: if (tab.openActions) tab.openActions(card, modelData)
                        Component {
                            id: starSlot
                            StarButton {
                                objectName: "star-" + card.modelData.id
                                isDefault: card.modelData.isDefault
                                enabled: card.modelData.starEnabled
                                onClicked: tab.screenState.setAsDefault(card.modelData.id, card.modelData.name)
                            }
                        }
                        Component {
                            id: busySlot
                            BusySlot { objectName: "busySlot-" + card.modelData.id }
                        }
                    }
                }
                Item { width: 1; height: 8 }
                AddMoreStylesButton {
                    width: parent.width
                    onTapped: tab.browseRequested()
                }
            }
        }
    }
}
