import QtQuick
import Corvella.Styles
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Picks one style of the user's library, with a level filter; below it the custom style row and, folded away,
// the catalogue templates not in the library, added in one tap. A pick closes it with the style's id.
PickerPanel {
    id: sheet

    property alias saveAsDefault: picker.saveAsDefault
    property alias currentStyleId: picker.currentStyleId
    readonly property alias picker: picker

    objectName: "stylePicker"
    opening: 0.5
    minimum: 0
    maximum: 0.9
    snaps: [0, 0.5, 0.9]

    StylePickerState { id: picker }

    function pick(id) {
        ModalSheets.close(sheet, picker.pick(id))
    }
    function createStyle() {
        StyleSheets.showCustomStyleForm(sheet, {}).then(style => {
            if (style && style.id && sheet.picker)
                sheet.pick(style.id)
        })
    }

    header: Column {
        width: parent ? parent.width : 0
        spacing: 4
        Text {
            width: parent.width
            text: L10n.text("Select a Rewriting Style", "ပြန်ရေးမယ့် ပုံစံ ရွေးပါ")
            wrapMode: Text.Wrap
            font.family: AppTheme.titleMedium.font.family
            font.pixelSize: AppTheme.titleMedium.font.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
            Accessible.role: Accessible.Heading
        }
        Text {
            width: parent.width
            text: L10n.text("Choose from your style library", "သင့်ပုံစံစာကြည့်တိုက်ထဲက ရွေးပါ")
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            color: AppTheme.colors.textSupporting
        }
        Item { width: 1; height: 6 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: ["LOW", "MED", "HIGH"]
                delegate: T.AbstractButton {
                    id: levelChip
                    required property string modelData
                    objectName: "levelChip_" + modelData
                    readonly property bool chosen: picker.levelFilter === modelData
                    height: 30
                    width: levelText.implicitWidth + 26
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.checked: chosen
                    onClicked: picker.tapLevel(modelData)
                    background: Rectangle {
                        radius: 15
                        color: levelChip.chosen ? StyleLook.faint(StyleLook.pickerLevelColor(levelChip.modelData), 0.14)
                                                : AppTheme.components.chipBackground
                        border.width: 1
                        border.color: levelChip.chosen ? StyleLook.pickerLevelColor(levelChip.modelData) : AppTheme.components.divider
                        Behavior on color { ColorAnimation { duration: 150 } }
                    }
                    contentItem: Text {
                        id: levelText
                        text: levelChip.modelData
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 12
                        font.weight: levelChip.chosen ? Font.Bold : Font.Medium
                        color: levelChip.chosen ? StyleLook.pickerLevelColor(levelChip.modelData) : AppTheme.colors.textSupporting
                    }
                }
            }
        }
        Item { width: 1; height: 6 }
    }

    component CentredNote: Text {
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 13
        color: AppTheme.colors.textSupporting
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: list.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: list
            x: 20
            width: scroller.width - 40
            spacing: 8

            Spinner {
                visible: picker.libraryStatus === "loading"
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                color: AppTheme.colors.primary
                width: 28
                height: 28
            }
            AppStatusView {
                objectName: "libraryError"
                visible: picker.libraryStatus === "error"
                width: parent.width
                featureName: L10n.text("styles", "ပုံစံများ")
                retryAction: () => picker.retryLibrary()
            }
            Column {
                objectName: "libraryEmpty"
                visible: picker.libraryStatus === "loaded" && picker.libraryEmpty
                width: parent.width
                spacing: 6
                topPadding: 10
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "\u270E"
                    font.pixelSize: 36
                    color: AppTheme.colors.textFaint
                }
                CentredNote {
                    width: parent.width
                    text: L10n.text("Your style library is empty", "ပုံစံစာကြည့်တိုက် ဗလာ ဖြစ်နေတယ်")
                    font.weight: Font.DemiBold
                    color: AppTheme.colors.textPrimary
                }
                CentredNote {
                    width: parent.width
                    text: L10n.text("Add styles from the catalog below to get started.", "စတင်ဖို့ အောက်က စာရင်းထဲက ပုံစံတွေ ထည့်ပါ။")
                }
            }
            CentredNote {
                objectName: "noneAtLevel"
                visible: picker.libraryStatus === "loaded" && !picker.libraryEmpty && picker.libraryRows.length === 0
                width: parent.width
                text: L10n.text("No styles at this level. Pick another or add more below.",
                                "ဒီအဆင့်မှာ ပုံစံ မရှိပါ။ တခြားအဆင့် ရွေးပါ၊ ဒါမှမဟုတ် အောက်မှာ ထပ်ထည့်ပါ။")
            }
            Repeater {
                model: picker.libraryStatus === "loaded" ? picker.libraryRows : []
                delegate: StyleRow {
                    required property var modelData
                    objectName: "libraryRow_" + modelData.id
                    width: list.width
                    entry: modelData
                    showLevel: false
                    customLabel: L10n.text("Custom", "ကိုယ်ပိုင်")
                    animationMs: 200
                    onClicked: sheet.pick(modelData.id)
                }
            }
            CreateStyleRow {
                objectName: "createStyleRow"
                visible: picker.libraryStatus === "loaded"
                width: parent.width
                mark: "\u2728"
                heading: L10n.text("Create custom style", "ကိုယ်ပိုင်ပုံစံ ဖန်တီးမယ်")
                onClicked: sheet.createStyle()
            }
            Rectangle {
                visible: picker.libraryStatus === "loaded"
                width: parent.width
                height: 1
                color: AppTheme.components.divider
            }
            T.AbstractButton {
                id: catalogueSwitch
                objectName: "catalogueSwitch"
                visible: picker.libraryStatus === "loaded"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 36
                width: switchRow.implicitWidth + 24
                Accessible.role: Accessible.Button
                Accessible.name: switchText.text
                onClicked: picker.toggleCatalogue()
                background: Rectangle { radius: 18; color: catalogueSwitch.hovered ? AppTheme.components.chipBackground : "transparent" }
                contentItem: Row {
                    id: switchRow
                    spacing: 6
                    leftPadding: 12
                    Spinner {
                        visible: !picker.catalogueShown && picker.catalogueStatus === "loading"
                        running: visible
                        width: 14
                        height: 14
                        color: AppTheme.colors.primary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        visible: !(!picker.catalogueShown && picker.catalogueStatus === "loading")
                        text: picker.catalogueShown ? "\u2191" : "+"
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: AppTheme.colors.primary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: switchText
                        text: picker.catalogueShown ? L10n.text("Hide catalog", "စာရင်း ဖျောက်မယ်") : L10n.text("Add more styles", "ပုံစံ ထပ်ထည့်မယ်")
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: AppTheme.colors.primary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            StyleCatalogueSection {
                visible: picker.libraryStatus === "loaded" && picker.catalogueShown
                width: parent.width
                picker: picker
            }
        }
    }
}
