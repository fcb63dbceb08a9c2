import QtQuick
import QtQuick.Controls
import Corvella.NoteDetail
import Corvella.NoteBody
import Corvella.NoteOverflow
import Corvella.NotePlayer
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The three-dots button of a note's page and its menu: the note's actions in up to four groups, only those
// that make sense for the note now. The menu closes before the chosen action runs.
AppBarIcon {
    id: button
    objectName: "noteOverflowButton"

    property var note
    property NoteDetailScreenState page
    readonly property alias model: menuModel
    readonly property alias menu: menu
    readonly property bool dark: AppTheme.dark

    iconSource: Qt.resolvedUrl("icons/more-vertical.svg")
    tooltip: L10n.text("Show menu", "မီနူး ပြမယ်", "note menu")
    tapAction: () => menu.open()

    function choose(id) {
        menu.close()
        Qt.callLater(() => menuModel.run(id, button))
    }
    function askDelete() {
        menuModel.deleteNote(button, () => ConfirmDialog.show(button, {
            title: NoteDeleteTexts.title(button.note ? button.note.title : ""),
            message: L10n.text("This note will be permanently deleted. This action cannot be undone.",
                               "ဒီမှတ်စုကို အပြီးတိုင် ဖျက်ပါလိမ့်မယ်။ ဒါကို နောက်ပြန်ဆုတ်လို့ မရပါဘူး။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: Qt.resolvedUrl("icons/trash.svg"),
            tintIcon: true,
            iconColor: NoteOverflowLook.deleteIcon(),
            isDestructive: true
        }))
    }

    NoteOverflowMenuModel {
        id: menuModel
        page: button.page
        onRenameRequested: ModalSheets.showAppModalSheet(button, renameSheet, {
            isScrollControlled: true,
            sheetRadius: 20,
            properties: { controller: titles, startTitle: button.note ? button.note.title : "" }
        })
        onRegenerateTitleRequested: titles.regenerate(button)
        onRemoveAudioRequested: RemoveNoteAudio.run(button, button.page.noteId)
        onDeleteRequested: button.askDelete()
    }
    NoteTitleController {
        id: titles
        note: button.note
        languageCode: L10n.languageCode
        onMessage: text => AppToast.success(button, text)
        onRenameFailed: text => AppToast.error(button, text)
    }
    Component {
        id: renameSheet
        RenameTitleSheet { }
    }

    Popup {
        id: menu
        objectName: "noteOverflowMenu"
        y: button.height
        x: button.width - width
        width: 260
        padding: 0
        topPadding: 6
        bottomPadding: 6
        modal: true
        background: Rectangle {
            radius: 12
            color: AppTheme.components.dialogBackground
            border.width: 1
            border.color: AppTheme.components.divider
        }
        contentItem: Column {
            Repeater {
                model: menuModel.groups
                Column {
                    id: group
                    required property var modelData
                    required property int index
                    width: 260
                    Item {
                        visible: group.index > 0
                        width: parent.width
                        height: visible ? 9 : 0
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: AppTheme.components.divider
                        }
                    }
                    Repeater {
                        model: group.modelData
                        ItemDelegate {
                            id: entry
                            required property var modelData
                            readonly property color ink: modelData.destructive ? NoteOverflowLook.destructiveInk(button.dark)
                                                                               : AppTheme.colors.textPrimary
                            objectName: "overflow_" + modelData.id
                            width: 260
                            height: 48
                            onClicked: button.choose(modelData.id)
                            Accessible.name: modelData.label
                            contentItem: Row {
                                spacing: 12
                                leftPadding: 4
                                NoteGlyph {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: Qt.resolvedUrl("icons/" + entry.modelData.icon + ".svg")
                                    size: 20
                                    color: entry.ink
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 260 - 32 - 20 - 12 - 4
                                    text: entry.modelData.label
                                    elide: Text.ElideRight
                                    font: AppTheme.font(14, entry.modelData.destructive ? Font.DemiBold : Font.Normal)
                                    color: entry.ink
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
