import QtQuick
import Corvella.Styles
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// How a recording is transcribed or a note rewritten: one style (the user's, most used first, or any of the
// catalogue) and the output language. Submit closes it with {styleId, language}; a dismissal with nothing.
PickerPanel {
    id: sheet

    property alias rewrite: picker.rewrite
    property alias currentStyleId: picker.currentStyleId
    property alias currentLanguage: picker.currentLanguage
    readonly property alias picker: picker

    objectName: "refinementPicker"
    opening: 0.78
    minimum: 0.4
    maximum: 0.95
    snaps: [0.4, 0.78, 0.95]

    RefinementPickerState {
        id: picker
        onSavedToLibrary: AppToast.success(sheet, L10n.text("Saved to My Styles", "ကျွန်ုပ်၏ ပုံစံများထဲ သိမ်းပြီးပါပြီ"))
    }
    Component {
        id: languagePicker
        LanguagePickerSheet { writeThrough: false }
    }

    function pickLanguage() {
        ModalSheets.showAppModalSheet(sheet, languagePicker, {
            isScrollControlled: true,
            sheetRadius: 16,
            properties: { initialCode: picker.selectedLanguage }
        }).then(code => {
            // The picker may have been dismissed meanwhile: its state is gone with it.
            if (typeof code === "string" && sheet.picker)
                picker.languagePicked(code)
        })
    }
    function createStyle() {
        StyleSheets.showCustomStyleForm(sheet, {}).then(style => {
            if (style && style.id && sheet.picker)
                picker.customStyleCreated(style.id)
        })
    }
    function submit() {
        if (picker.canSubmit)
            ModalSheets.close(sheet, picker.choices())
    }

    header: Column {
        width: parent ? parent.width : 0
        spacing: 4
        Text {
            width: parent.width
            text: picker.title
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
            text: picker.subtitle
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
        }
        Item { width: 1; height: 8 }
    }

    component SectionLabel: Text {
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: L10n.languageCode === "my" ? 0 : 1.2
        color: AppTheme.colors.textSupporting
    }

    Flickable {
        id: middle
        anchors.top: parent.top
        anchors.bottom: bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: list.implicitHeight + 12
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: list
            x: 20
            width: middle.width - 40
            spacing: 10

            SectionLabel {
                visible: picker.currentCard.id !== undefined
                text: L10n.text("CURRENT STYLE", "လက်ရှိ ပုံစံ")
            }
            Rectangle {
                objectName: "currentStyleCard"
                visible: picker.currentCard.id !== undefined
                width: parent.width
                height: cardColumn.implicitHeight + 20
                radius: 12
                color: AppTheme.components.cardColor
                border.width: 1
                border.color: AppTheme.components.cardBorder
                Rectangle {
                    x: 10; width: 4; radius: 2
                    height: parent.height - 20
                    anchors.verticalCenter: parent.verticalCenter
                    color: picker.currentCard.levelColor || AppTheme.components.divider
                }
                Column {
                    id: cardColumn
                    x: 24
                    width: parent.width - 24 - currentPill.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Row {
                        spacing: 6
                        Text {
                            text: picker.currentCard.name || ""
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: AppTheme.colors.textPrimary
                        }
                        StyleLevelBadge { level: picker.currentCard.level || ""; anchors.verticalCenter: parent.verticalCenter }
                    }
                    Text {
                        visible: text !== ""
                        width: parent.width
                        text: picker.currentCard.description || ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 12
                        color: AppTheme.colors.textSupporting
                    }
                }
                Rectangle {
                    id: currentPill
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: pillText.implicitWidth + 14
                    height: 20
                    radius: 10
                    color: AppTheme.components.chipBackground
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: L10n.text("CURRENT", "လက်ရှိ")
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 10
                        font.weight: Font.Bold
                        color: AppTheme.colors.primary
                    }
                }
            }
            SectionLabel { text: picker.sectionLabel }
            ListView {
                id: tabRow
                objectName: "refinementTabs"
                width: parent.width
                height: 34
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: picker.tabs
                delegate: T.AbstractButton {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "tab_" + (modelData.id || modelData.kind)
                    height: 32
                    width: chipText.implicitWidth + (modelData.kind === "mine" ? 40 : 24)
                    checked: modelData.selected
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    onClicked: picker.selectTab(index)
                    background: Rectangle {
                        radius: 16
                        color: chip.checked ? AppTheme.colors.primary : AppTheme.components.chipBackground
                        border.width: chip.checked ? 0 : 1
                        border.color: AppTheme.components.divider
                    }
                    contentItem: Row {
                        spacing: 4
                        leftPadding: 12
                        Text {
                            visible: chip.modelData.kind === "mine"
                            text: "\u{1F516}"
                            font.pixelSize: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            id: chipText
                            text: chip.modelData.label
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: chip.checked ? AppTheme.colors.onPrimary : AppTheme.colors.textPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            Spinner {
                objectName: "tabSpinner"
                visible: picker.bodyKind === "spinner"
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                color: AppTheme.colors.primary
                width: 28
                height: 28
            }
            Column {
                objectName: "tabEmpty"
                visible: picker.bodyKind === "empty"
                width: parent.width
                spacing: 8
                topPadding: 16
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 48; height: 48; radius: 24
                    color: AppTheme.components.chipBackground
                    Text {
                        anchors.centerIn: parent
                        text: picker.onMine ? "\u{1F516}" : "\u270E"
                        font.pixelSize: 20
                        color: AppTheme.colors.textSupporting
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: picker.emptyText
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                    color: AppTheme.colors.textSupporting
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.SmallPrint, text)
                }
            }
            Repeater {
                model: picker.bodyKind === "entries" ? picker.entries : []
                delegate: StyleRow {
                    required property var modelData
                    objectName: "style_" + modelData.id
                    width: list.width
                    entry: modelData
                    onClicked: picker.tapStyle(modelData.id)
                }
            }
            CreateStyleRow {
                objectName: "createStyleRow"
                visible: picker.onMine
                width: parent.width
                heading: L10n.text("Create your own style", "ကိုယ်ပိုင်ပုံစံ ဖန်တီးမယ်")
                onClicked: sheet.createStyle()
            }
        }
    }

    Column {
        id: bottomBar
        anchors.bottom: parent.bottom
        x: 20
        width: parent.width - 40
        spacing: 10
        bottomPadding: 16
        topPadding: 8
        OutputToggle {
            anchors.horizontalCenter: parent.horizontalCenter
            picker: picker
            onPickLanguage: sheet.pickLanguage()
        }
        PillButton {
            objectName: "refinementSubmit"
            width: parent.width
            height: 48
            kind: PillStyle.Primary
            iconText: picker.submitIcon === "sparkle" ? "\u2728" : picker.submitIcon === "translate" ? "\u21C4" : "\u21BB"
            text: picker.submitLabel
            pressAction: picker.canSubmit ? () => sheet.submit() : null
        }
    }
}
