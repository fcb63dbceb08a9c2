import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The Browse & Add tab: the category chips, then the catalogue with a toggle per template.
Item {
    id: tab
    objectName: "browseCatalogTab"

    readonly property alias model: catalog

    StyleCatalogTabState {
        id: catalog
        view: tab
    }

    FilterChipsRow {
        id: chips
        objectName: "categoryChips"
        x: 16
        width: parent.width - 32
        height: 48
        entries: catalog.categoryChips
        onChose: key => catalog.setCategory(key)
    }

    Item {
        anchors.top: chips.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width

        StyleListSkeleton {
            objectName: "catalogSkeleton"
            visible: catalog.phase === "loading"
            x: 16
            width: parent.width - 32
        }
        AppStatusView {
            id: status
            objectName: "catalogStatus"
            visible: catalog.phase === "failed"
            anchors.fill: parent
            featureName: L10n.text("Style catalog", "ပုံစံ ကတ်တလောက်")
            retryAction: () => catalog.retry()
            Component.onCompleted: status.model.setErrorParts(catalog.errorTransient, catalog.errorText)
            Connections {
                target: catalog
                function onListChanged() { status.model.setErrorParts(catalog.errorTransient, catalog.errorText) }
            }
        }
        StylesEmptyState {
            objectName: "catalogEmpty"
            visible: catalog.phase === "empty"
            anchors.fill: parent
            icon: "\u2A5F"
            title: L10n.text("No styles in this category", "ဒီအမျိုးအစားမှာ ပုံစံ မရှိပါ")
            subtitle: L10n.text("Try a different category", "တခြားအမျိုးအစားကို စမ်းကြည့်ပါ")
            buttonLabel: L10n.text("All", "အားလုံး")
            onButtonTapped: catalog.setCategory("")
        }
        Flickable {
            id: list
            objectName: "catalogList"
            visible: catalog.phase === "list"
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
                    model: catalog.rows
                    StyleCatalogCard {
                        required property var modelData
                        objectName: "catalogCard-" + modelData.id
                        width: cards.width
                        item: modelData
                        onToggleTapped: catalog.tapToggle(modelData.id)
                    }
                }
            }
        }
    }
}
