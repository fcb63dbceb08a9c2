import QtQuick
import Corvella.Widgets
import Corvella.WhoSpoke

// The people editor of a note (properties note, voicesFirst and layout, the address of the view that lays the
// editor out): the editor's state and actions, the New person dialog, and closing.
Item {
    id: sheet
    objectName: "peopleEditorSheet"

    property var note
    property bool voicesFirst: false
    property url layout
    readonly property alias editor: editor
    readonly property Item laidOut: holder.item

    implicitWidth: 560
    implicitHeight: holder.item ? holder.item.implicitHeight : 120

    PeopleEditorModel {
        id: editor
        note: sheet.note
        voicesFirst: sheet.voicesFirst
        onScrollToVoices: if (holder.item && holder.item.scrollToVoices) holder.item.scrollToVoices()
    }

    property Component newPersonDialog: Component { NewPersonDialog {} }

    // Asks for a new person's name for the voice; a cancelled or blank answer changes nothing.
    function newPerson(label) {
        ConfirmDialog.raise(newPersonDialog, sheet, {}).then(name => {
            if (sheet && typeof name === "string")
                editor.newPerson(label, name)
        })
    }

    function close() {
        editor.close()
        ModalSheets.close(sheet, null)
    }

    Component.onDestruction: editor.close()

    Loader {
        id: holder
        width: sheet.width
        source: sheet.layout
        onLoaded: {
            item.editor = editor
            item.sheet = sheet
        }
    }
}
