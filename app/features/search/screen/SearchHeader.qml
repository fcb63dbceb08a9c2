import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Notes
import Corvella.Search

// The back button and the search field with its clear button; the outline shows the focus.
Item {
    id: header

    property string fieldText: ""
    readonly property string trimmedText: field.text.trim()
    readonly property bool dark: AppTheme.dark

    signal edited(string text)
    signal submitted(string text)
    signal cleared()
    signal back()

    function focusField() { field.forceActiveFocus() }
    function unfocusField() { field.focus = false }

    implicitHeight: 64

    // The state's text wins; the field only reports edits.
    onFieldTextChanged: if (field.text !== fieldText) { field.text = fieldText; field.cursorPosition = field.text.length }

    SearchIconButton {
        id: backButton
        objectName: "searchBack"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        glyph: "arrow-back"
        tooltip: L10n.text("Back", "နောက်သို့")
        onClicked: header.back()
    }

    Rectangle {
        id: box
        anchors.left: backButton.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: 44
        radius: 12
        color: AppTheme.components.fieldFill
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? NoteCardLook.teal(header.dark) : AppTheme.components.fieldBorder

        NoteGlyph {
            id: searchGlyph
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            name: Qt.resolvedUrl("icons/search.svg")
            color: AppTheme.colors.textSecondary
        }

        ChromelessTextField {
            id: field
            objectName: "searchField"
            anchors.left: searchGlyph.right
            anchors.leftMargin: 10
            anchors.right: clearButton.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            hintText: L10n.text("Search your notes...", "မှတ်စုတွေကို ရှာဖွေပါ...")
            maximumLength: 200
            font.pixelSize: 15
            onTextEdited: header.edited(text)
            onAccepted: header.submitted(text)
        }

        // A blank of the same place while the field is empty.
        Item {
            id: clearButton
            width: 36
            height: 36
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter

            SearchIconButton {
                objectName: "searchClear"
                anchors.centerIn: parent
                diameter: 32
                visible: field.text.length > 0
                glyph: "close"
                tooltip: L10n.text("Clear search", "ရှာဖွေစာသား ရှင်းမယ်")
                onClicked: header.cleared()
            }
        }
    }
}
