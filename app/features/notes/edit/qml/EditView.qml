import QtQuick
import QtQuick.Controls
import Corvella.NoteDetail
import Corvella.NoteBody
import Corvella.NoteEdit
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Edit mode of a note's page: its own app bar (back, the title, Cancel and Save) over the editor card with
// the text field and the formatting toolbar. The page shows it in place of its header and content while it
// is editing; the edit starts on the page's note once the view has the page.
Item {
    id: view
    objectName: "noteEditView"

    property var note
    property NoteDetailScreenState page
    readonly property alias controller: edit
    readonly property alias field: field
    readonly property bool dark: AppTheme.dark
    // Centred and at most as wide as the page's content on wider windows.
    readonly property real contentWidth: page && page.conditions.contentMaxWidth > 0
                                         ? Math.min(width, page.conditions.contentMaxWidth) : width

    implicitHeight: parent ? parent.height : 600

    function askDiscard() {
        ConfirmDialog.show(view, {
            title: L10n.text("Discard your changes?", "ပြင်ထားတာတွေကို မသိမ်းဘဲ ထားခဲ့မလား။"),
            message: L10n.text("Your changes aren't saved yet. If you leave now, they're lost.",
                               "ပြင်ထားတာတွေကို မသိမ်းရသေးပါ။ အခု ထွက်လိုက်ရင် ပျောက်သွားပါမယ်။"),
            confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "note editor"),
            cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
            iconSource: Qt.resolvedUrl("icons/edit-off.svg"),
            tintIcon: true,
            iconColor: NoteEditLook.discardIcon(),
            isDestructive: true
        }).then(discard => edit.answerDiscard(discard))
    }

    NoteEditController {
        id: edit
        page: view.page
        context: view
        onDiscardRequested: view.askDiscard()
        // The field starts with the note's text once the edit has started on the page's note.
        onEditingChanged: if (editing) field.text = startText
        Component.onCompleted: if (editing) field.text = startText
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.pageBackground
    }

    Item {
        id: appBar
        objectName: "editAppBar"
        width: parent.width
        height: 56

        NoteBackButton {
            visible: view.page && !view.page.inPane
            page: view.page
            x: 8
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "editTitle"
            x: 64
            width: actions.x - x - 8
            anchors.verticalCenter: parent.verticalCenter
            text: edit.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.titleMedium.font
            color: AppTheme.colors.textPrimary
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            AppBarIcon {
                objectName: "editCancel"
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Cancel", "မလုပ်တော့ပါ")
                tapAction: () => edit.cancel()
            }
            Item {
                width: 42
                height: 42
                Spinner {
                    anchors.centerIn: parent
                    visible: edit.saving
                    width: 18
                    height: 18
                    color: AppTheme.colors.primary
                }
                AppBarIcon {
                    objectName: "editSave"
                    visible: !edit.saving
                    iconSource: Qt.resolvedUrl("icons/check.svg")
                    color: NoteEditLook.saveTick(view.dark)
                    tooltip: L10n.text("Save", "သိမ်းမယ်")
                    tapAction: () => edit.save(field.text)
                }
            }
        }
    }

    Rectangle {
        id: card
        x: (parent.width - view.contentWidth) / 2 + 10
        y: appBar.height + 8
        width: view.contentWidth - 20
        height: parent.height - y - 8
        radius: 16
        color: NoteBodyLook.cardFill(view.dark)
        border.width: 1
        border.color: NoteBodyLook.cardBorder(view.dark)
        clip: true

        ScrollView {
            id: scroll
            x: 14
            y: 12
            width: parent.width - 28
            height: parent.height - toolbar.height - 12 - 8

            TextArea {
                id: field
                objectName: "editField"
                placeholderText: L10n.text("Edit note content…", "မှတ်စု အကြောင်းအရာကို ပြင်ပါ…")
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textPrimary
                background: null
                padding: 0
                cursorDelegate: Rectangle {
                    width: 2
                    color: AppTheme.colors.primary
                    visible: field.cursorVisible
                }
                onTextChanged: edit.textChanged(text)

                MarkdownEditingController {
                    textDocument: field.textDocument
                    baseFont: field.font
                    baseColor: field.color
                }
            }
        }

        MarkdownToolbar {
            id: toolbar
            objectName: "markdownToolbar"
            anchors.bottom: parent.bottom
            width: parent.width
            height: implicitHeight
            controller: edit
            field: field
        }
    }
}
