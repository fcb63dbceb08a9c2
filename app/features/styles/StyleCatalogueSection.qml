import QtQuick
import Corvella.Styles
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The style picker's catalogue: the templates not in the library, with category chips and an add button
// on each row that keeps the picker open.
Column {
    id: section

    property var picker: null
    // What the picker holds, or nothing while it is not given yet.
    readonly property var shown: picker || ({ catalogueStatus: "", catalogueError: "", allInLibrary: false,
                                               categoryChips: [], catalogueRows: [] })

    spacing: 8

    Spinner {
        visible: section.shown.catalogueStatus === "loading"
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        color: AppTheme.colors.primary
        width: 24
        height: 24
    }
    Text {
        objectName: "catalogueError"
        visible: section.shown.catalogueStatus === "error"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: section.shown.catalogueError
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 13
        color: AppTheme.colors.textSupporting
    }
    Text {
        objectName: "allInLibrary"
        visible: section.shown.catalogueStatus === "loaded" && section.shown.allInLibrary
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: L10n.text("All styles are in your library", "ပုံစံအားလုံး သင့်စာကြည့်တိုက်ထဲ ရှိပြီးပါပြီ")
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 13
        color: AppTheme.colors.textSupporting
    }
    Column {
        objectName: "catalogueList"
        visible: section.shown.catalogueStatus === "loaded" && !section.shown.allInLibrary
        width: parent.width
        spacing: 8
        Text {
            text: L10n.text("STYLE CATALOG", "ပုံစံ စာရင်း")
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: L10n.languageCode === "my" ? 0 : 1.2
            color: AppTheme.colors.textSupporting
        }
        ListView {
            visible: count > 0
            width: parent.width
            height: 32
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: section.shown.categoryChips
            delegate: T.AbstractButton {
                id: chip
                required property var modelData
                objectName: "categoryChip_" + (modelData.id || "all")
                height: 30
                width: chipLabel.implicitWidth + 24
                checked: modelData.selected
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                onClicked: section.picker.setCategory(modelData.id)
                background: Rectangle {
                    radius: 15
                    color: chip.checked ? AppTheme.colors.primary : AppTheme.components.chipBackground
                }
                contentItem: Text {
                    id: chipLabel
                    text: chip.modelData.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 12
                    color: chip.checked ? AppTheme.colors.onPrimary : AppTheme.colors.textPrimary
                }
            }
        }
        Text {
            visible: section.shown.catalogueRows.length === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("No styles in this category", "ဒီအမျိုးအစားမှာ ပုံစံ မရှိပါ")
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            color: AppTheme.colors.textSupporting
        }
        Repeater {
            model: section.shown.catalogueRows
            delegate: Rectangle {
                id: catalogueRow
                required property var modelData
                objectName: "catalogueRow_" + modelData.id
                width: section.width
                height: Math.max(56, rowText.implicitHeight + 20)
                radius: 12
                color: AppTheme.components.cardColor
                border.width: 1
                border.color: AppTheme.components.cardBorder
                Column {
                    id: rowText
                    x: 14
                    width: parent.width - 14 - addButton.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Row {
                        spacing: 6
                        Text {
                            text: catalogueRow.modelData.name
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: AppTheme.colors.textPrimary
                        }
                        StyleLevelBadge { level: catalogueRow.modelData.level; anchors.verticalCenter: parent.verticalCenter }
                    }
                    Text {
                        visible: text !== ""
                        width: parent.width
                        text: catalogueRow.modelData.description
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 12
                        color: AppTheme.colors.textSupporting
                    }
                }
                T.AbstractButton {
                    id: addButton
                    objectName: "addToLibrary_" + catalogueRow.modelData.id
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.text("Add to library", "စာကြည့်တိုက်ထဲ ထည့်မယ်")
                    onClicked: section.picker.addToLibrary(catalogueRow.modelData.id)
                    background: Rectangle {
                        radius: 18
                        color: "transparent"
                        border.width: 1.4
                        border.color: AppTheme.colors.primary
                    }
                    contentItem: Text {
                        text: "+"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        color: AppTheme.colors.primary
                    }
                }
            }
        }
    }
}
