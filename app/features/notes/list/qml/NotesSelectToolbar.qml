import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.FolderManager
import Corvella.NotesList

// Above the list while notes are selected: Move, Delete and Select all. While a delete runs, Delete turns
// into its progress ring and nothing here answers.
Item {
    id: toolbar
    objectName: "notesSelectToolbar"

    required property NotesScreenModel model
    readonly property bool dark: AppTheme.dark
    readonly property bool enabledNow: model.toolbarEnabled

    implicitHeight: 44 + 16

    component ToolbarAction: AbstractButton {
        id: action
        property url glyph: ""
        property bool destructive: false
        property bool busy: false
        property var tapAction: null
        readonly property bool live: toolbar.enabledNow || busy
        readonly property color ink: !live ? NotesListLook.disabled(toolbar.dark)
                                           : (destructive ? NotesListLook.red(toolbar.dark) : NotesListLook.teal(toolbar.dark))
        implicitWidth: Math.max(44, content.implicitWidth + 28)
        implicitHeight: 44
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: if (toolbar.enabledNow && typeof tapAction === "function") tapAction()
        background: Rectangle {
            radius: 10
            color: action.live ? NotesListLook.actionFill(AppTheme.colors.primary, action.destructive, toolbar.dark) : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }
        contentItem: Item {
            Row {
                id: content
                anchors.centerIn: parent
                spacing: 6
                Item {
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    NoteGlyph {
                        anchors.centerIn: parent
                        visible: !action.busy
                        size: 18
                        name: action.glyph
                        color: action.ink
                    }
                    Spinner {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        visible: action.busy
                        running: visible
                        strokeWidth: 2
                        color: action.ink
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: action.text
                    font.pixelSize: 13
                    font.bold: true
                    color: action.ink
                    Behavior on color { ColorAnimation { duration: 200 } }
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        ToolbarAction {
            objectName: "notesSelectMove"
            glyph: Qt.resolvedUrl("icons/folder-open.svg")
            text: L10n.text("Move", "ရွှေ့မယ်")
            tapAction: () => toolbar.bulkMove()
        }
        ToolbarAction {
            objectName: "notesSelectDelete"
            glyph: Qt.resolvedUrl("icons/delete-outline.svg")
            text: L10n.text("Delete", "ဖျက်မယ်")
            destructive: true
            busy: toolbar.model.busy
            tapAction: () => toolbar.bulkDelete()
        }
    }

    AbstractButton {
        id: selectAll
        objectName: "notesSelectAll"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(44, selectAllLabel.implicitWidth + 20)
        implicitHeight: 44
        enabled: toolbar.model.canSelectAll
        Accessible.role: Accessible.Button
        Accessible.name: selectAllLabel.text
        onClicked: toolbar.model.toggleSelectAll()
        background: Rectangle { radius: 10; color: "transparent" }
        contentItem: Text {
            id: selectAllLabel
            text: toolbar.model.allSelected ? L10n.text("Deselect all", "အားလုံး ဖြုတ်မယ်")
                                            : L10n.text("Select all", "အားလုံး ရွေးမယ်")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 13
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            color: selectAll.enabled ? NotesListLook.teal(toolbar.dark) : NotesListLook.disabled(toolbar.dark)
            textFormat: Text.PlainText
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NotesListLook.hairline(toolbar.dark)
    }

    function bulkDelete() {
        if (!AppToast.requireOnline(toolbar))
            return
        ConfirmDialog.show(toolbar, {
            title: toolbar.model.bulkDeleteQuestion(),
            message: toolbar.model.bulkDeleteMessage(),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: Qt.resolvedUrl("icons/delete-outline.svg"),
            tintIcon: true,
            iconColor: AppTheme.colors.error,
            isDestructive: true
        }).then(confirmed => {
            // The screen may have gone while the question was up.
            if (!confirmed || !toolbar.model || !AppToast.requireOnline(toolbar))
                return
            toolbar.model.bulkDelete()
        })
    }

    function bulkMove() {
        if (toolbar.model.busy || toolbar.model.selectedIds.length === 0)
            return
        MoveToFolderSheet.showFor(toolbar, toolbar.model.selectedIds).then(result => {
            if (result && toolbar.model)
                toolbar.model.exitSelectMode()
        })
    }
}
