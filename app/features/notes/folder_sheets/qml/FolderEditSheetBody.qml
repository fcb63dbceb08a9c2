import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.FolderSheets

// The folder edit sheet: the preview chip, the name, the colour row and the icon grid, and one button that
// creates the folder or saves the change. It closes with the folder, or with nothing. While a save runs
// nothing can be changed and the sheet cannot be dismissed.
FolderSheetScaffold {
    id: sheet
    objectName: "folderEditSheet"

    // A folder map for a rename; null for a new folder.
    property var existing: null
    readonly property var editState: sheetModel.state
    readonly property bool saving: editState ? editState.saving : false
    readonly property Item nameField: bodyItem ? bodyItem.nameField : null

    function hostOf(item) {
        for (let node = item; node; node = node.parent)
            if (node.corvellaSheetHost)
                return node.corvellaSheetHost
        return null
    }

    heightFraction: 0.92
    keyboardAvoidance: true

    FolderEditSheetModel {
        id: sheetModel
        existing: sheet.existing
        onFinished: result => ModalSheets.close(sheet, result)
    }
    // The sheet that holds this body: it cannot be dismissed while a save runs.
    property var host: null
    Component.onCompleted: host = hostOf(sheet)
    // A new folder starts with the name; a rename starts by looking.
    Connections {
        target: sheet.host
        function onOpened() {
            if (sheet.editState && !sheet.editState.renaming && sheet.nameField)
                sheet.nameField.forceActiveFocus()
        }
    }
    Binding {
        target: sheet.host
        when: sheet.host !== null
        property: "isDismissible"
        value: !sheet.saving
    }

    body: Component {
        Flickable {
            id: scroller
            readonly property alias nameField: field
            implicitHeight: form.implicitHeight + 16
            contentWidth: width
            contentHeight: form.implicitHeight + 16
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: form
                x: 20
                width: scroller.width - 40

                Item {
                    width: parent.width
                    height: Math.max(chip.height, close.height)
                    FolderPreviewChip {
                        id: chip
                        anchors.verticalCenter: parent.verticalCenter
                        maxWidth: parent.width - close.width - 8
                        glyph: "folder-" + (sheet.editState ? sheet.editState.icon : "folder")
                        tint: sheet.editState ? sheetModel.colorOptions.find(o => o.key === sheet.editState.color).color : "grey"
                        name: sheet.editState ? sheet.editState.previewName : ""
                    }
                    AppBarIcon {
                        id: close
                        objectName: "closeButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        iconText: "\u2715"
                        tooltip: L10n.text("Cancel", "မလုပ်တော့ပါ")
                        tapAction: sheet.saving ? null : () => sheet.editState.cancel()
                    }
                }
                Item { width: 1; height: 8 }
                Rectangle {
                    width: parent.width
                    height: Math.max(48, field.implicitHeight + 20)
                    radius: 12
                    color: AppTheme.components.fieldFill
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
                    ChromelessTextField {
                        id: field
                        objectName: "nameField"
                        x: 14
                        width: parent.width - 28
                        anchors.verticalCenter: parent.verticalCenter
                        hintText: L10n.text("Folder name", "ဖိုင်တွဲ အမည်")
                        hintColor: AppTheme.components.fieldHint
                        font.family: AppTheme.bodyLarge.font.family
                        font.pixelSize: 15 * AppTheme.textScale
                        inputMethodHints: Qt.ImhNoPredictiveText
                        readOnly: sheet.saving
                        text: sheet.editState ? sheet.editState.name : ""
                        onTextEdited: {
                            const accepted = sheet.editState.setName(text)
                            if (accepted !== text) {
                                const at = Math.min(cursorPosition, accepted.length)
                                text = accepted
                                cursorPosition = at
                            }
                        }
                        onAccepted: sheet.editState.save()
                    }
                }
                Text {
                    objectName: "nameCounter"
                    width: parent.width
                    height: text === "" ? 0 : implicitHeight + 4
                    topPadding: 4
                    horizontalAlignment: Text.AlignRight
                    text: sheet.editState ? sheet.editState.counterText : ""
                    font.pixelSize: 12 * AppTheme.textScale
                    color: FolderSheetLook.muted(AppTheme.dark)
                }
                Item { width: 1; height: banner.visible ? 8 : 0 }
                FolderSheetBanner {
                    id: banner
                    objectName: "errorBanner"
                    width: parent.width
                    visible: sheet.editState !== null && sheet.editState.errorText !== ""
                    kind: "error"
                    text: sheet.editState ? sheet.editState.errorText : ""
                }
                Item { width: 1; height: 16 }
                FolderCaption {
                    text: L10n.text("Color", "အရောင်")
                    font.weight: Font.Bold
                }
                Item { width: 1; height: 6 }
                Row {
                    id: swatches
                    width: parent.width
                    Repeater {
                        model: sheetModel.colorOptions
                        FolderSwatch {
                            required property var modelData
                            width: swatches.width / 8
                            tint: modelData.color
                            label: modelData.label
                            chosen: sheet.editState !== null && sheet.editState.color === modelData.key
                            onTapped: sheet.editState.chooseColor(modelData.key)
                        }
                    }
                }
                Item { width: 1; height: 14 }
                FolderCaption {
                    text: L10n.text("Icon", "အိုင်ကွန်")
                    font.weight: Font.Bold
                }
                Item { width: 1; height: 10 }
                Grid {
                    id: icons
                    width: parent.width
                    columns: 5
                    spacing: 8
                    Repeater {
                        model: sheetModel.iconOptions
                        FolderIconCell {
                            required property var modelData
                            width: (icons.width - 4 * icons.spacing) / 5
                            glyph: modelData.glyph
                            label: modelData.label
                            tint: chip.tint
                            chosen: sheet.editState !== null && sheet.editState.icon === modelData.key
                            onTapped: sheet.editState.chooseIcon(modelData.key)
                        }
                    }
                }
            }
        }
    }

    footer: Component {
        Item {
            implicitHeight: 76
            PillButton {
                objectName: "saveButton"
                x: 20
                y: 8
                width: parent.width - 40
                height: 52
                kind: PillStyle.Primary
                busy: sheet.saving
                iconText: sheet.editState && sheet.editState.renaming ? "\u2713" : "+"
                text: sheet.editState ? sheet.editState.saveLabel : ""
                pressAction: sheet.editState && sheet.editState.valid && !sheet.saving ? () => sheet.editState.save() : null
            }
        }
    }
}
