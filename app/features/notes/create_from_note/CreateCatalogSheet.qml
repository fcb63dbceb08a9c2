import QtQuick
import QtQuick.Templates as T
import Corvella.NoteCreate
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// "Create from this note": the output language (kept, or translated into a chosen language), every quick
// action and every style with filters. A pick closes the catalogue and opens document mode on it.
Column {
    id: sheet

    // A corvella::Note.
    property var note
    // The view that opened the catalogue; document mode opens from it once the catalogue has closed.
    property var openContext: null
    readonly property alias model: catalogModel
    readonly property real innerWidth: width - leftPadding - rightPadding
    readonly property real maxHeight: (Window.window ? Window.window.height : 800) * 0.85

    objectName: "createCatalogSheet"
    leftPadding: 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 16
    spacing: 0

    CreateCatalogModel {
        id: catalogModel
        note: sheet.note
        languageCode: L10n.languageCode
    }
    Component {
        id: pickerComponent
        LanguagePickerSheet { writeThrough: false }
    }

    function pick(request) {
        if (!request || request.noteId === undefined)
            return
        const context = sheet.openContext
        const title = sheet.note ? sheet.note.title : ""
        ModalSheets.close(sheet, request)
        NoteDocuments.open(context, request, title)
    }
    function openLanguagePicker() {
        ModalSheets.showAppModalSheet(sheet, pickerComponent, {
            isScrollControlled: true,
            properties: { initialCode: catalogModel.translateTarget }
        }).then(code => {
            if (typeof code === "string")
                catalogModel.chooseLanguage(code)
        })
    }

    component Label: Text {
        textFormat: Text.PlainText
        color: AppTheme.colors.textSupporting
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 12
        font.weight: Font.DemiBold
    }
    component LangChip: T.AbstractButton {
        id: langChip
        property string label: ""
        property string flag: ""
        property string glyph: ""
        implicitWidth: langRow.implicitWidth + 22
        implicitHeight: 36
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: label
        background: Rectangle {
            radius: 18
            color: langChip.checked ? AppTheme.colors.primary : AppTheme.components.chipBackground
            border.width: langChip.checked ? 0 : 1
            border.color: AppTheme.components.divider
        }
        contentItem: null
        Row {
            id: langRow
            anchors.centerIn: parent
            spacing: 6
            Text { visible: langChip.flag !== ""; text: langChip.flag; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
            NoteGlyph {
                visible: langChip.glyph !== ""
                name: langChip.glyph
                size: 16
                color: AppTheme.colors.primary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: langChip.label
                textFormat: Text.PlainText
                color: langChip.checked ? "white" : AppTheme.colors.textPrimary
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: Font.Medium
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Item { width: 1; height: 14 }
    Text {
        width: sheet.innerWidth
        text: L10n.text("Create from this note", "ဒီမှတ်စုကနေ ဖန်တီးမယ်")
        wrapMode: Text.Wrap
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Item { width: 1; height: 14 }
    Row {
        spacing: 6
        NoteGlyph {
            name: "qrc:/qt/qml/Corvella/NoteDetail/icons/translate.svg"
            size: 15
            color: AppTheme.colors.textSupporting
            anchors.verticalCenter: parent.verticalCenter
        }
        Label { text: L10n.text("Output", "ထုတ်ပေးမယ့် ပုံစံ"); anchors.verticalCenter: parent.verticalCenter }
    }
    Item { width: 1; height: 8 }
    SegmentedToggle {
        objectName: "outputToggle"
        width: sheet.innerWidth
        options: [{ label: L10n.text("Keep original", "မူရင်းအတိုင်း") }, { label: L10n.text("Translate", "ဘာသာပြန်မယ်", "catalogue sheet") }]
        selectedIndex: catalogModel.translating ? 1 : 0
        changeAction: index => catalogModel.setTranslating(index === 1)
    }
    Item { width: 1; height: catalogModel.translating ? 10 : 0 }
    Flow {
        objectName: "languageChips"
        visible: catalogModel.translating
        width: sheet.innerWidth
        spacing: 8
        Repeater {
            model: catalogModel.languageChips
            LangChip {
                required property var modelData
                objectName: "langChip_" + modelData.code
                label: modelData.label
                flag: modelData.flag
                checked: modelData.selected
                onClicked: modelData.opensPicker ? sheet.openLanguagePicker() : catalogModel.chooseLanguage(modelData.code)
            }
        }
        LangChip {
            objectName: "moreLanguages"
            label: L10n.text("More", "နောက်ထပ်", "more actions")
            glyph: "qrc:/qt/qml/Corvella/NoteCreate/icons/language.svg"
            onClicked: sheet.openLanguagePicker()
        }
    }
    Item { width: 1; height: 14 }
    Flickable {
        id: scroller
        objectName: "catalogScroller"
        width: sheet.innerWidth
        // The sheet stays within 85 % of the window: the lists scroll below the output choice.
        height: Math.min(content.height, Math.max(160, sheet.maxHeight - y - sheet.bottomPadding))
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scroller.width
            spacing: 10

            Label { text: L10n.text("Quick actions", "အမြန်လုပ်ဆောင်ချက်များ") }
            Flow {
                width: content.width
                spacing: 8
                Repeater {
                    model: catalogModel.actions
                    ActionChip {
                        required property var modelData
                        required property int index
                        label: modelData.label
                        glyph: modelData.icon
                        cached: modelData.cached
                        onClicked: sheet.pick(catalogModel.pickAction(index))
                    }
                }
            }
            Label { text: L10n.text("Rewrite in a style", "Style တစ်မျိုးနဲ့ ပြန်ရေးမယ်") }
            Row {
                width: content.width
                spacing: 8
                NoteGlyph {
                    name: "qrc:/qt/qml/Corvella/NoteCreate/icons/filter.svg"
                    size: 18
                    color: AppTheme.colors.textSupporting
                    anchors.verticalCenter: parent.verticalCenter
                }
                FilterBar {
                    objectName: "filterBar"
                    width: content.width - 26
                    chips: catalogModel.filterChips
                    fadeColor: AppTheme.colors.surface
                    onChosen: id => catalogModel.setFilter(id)
                }
            }
            Flow {
                width: content.width
                spacing: 8
                Repeater {
                    model: catalogModel.styles
                    StyleChip {
                        required property var modelData
                        required property int index
                        style: modelData
                        onClicked: sheet.pick(catalogModel.pickStyle(index))
                    }
                }
                ActionChip {
                    objectName: "createStyleChip"
                    label: L10n.text("Create style", "Style ဖန်တီးမယ်")
                    glyph: "qrc:/qt/qml/Corvella/NoteCreate/icons/add.svg"
                    accent: true
                    onClicked: catalogModel.createCustomStyle(this)
                }
            }
        }
    }
}
