import QtQuick
import QtQuick.Controls
import Corvella.NoteBody
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The note's title, or while it is being regenerated a ring and "Regenerating title…". A tap renames.
Item {
    id: title

    property NoteTitleController controller
    property font titleFont: AppTheme.titleLarge.font
    property real lineHeightFactor: 1.35
    property int maximumLines: 2
    property bool centred: false
    property bool regenerating: controller ? controller.regenerating : false

    // Opens the rename sheet; its Save writes the new title.
    function openRename() {
        return ModalSheets.showAppModalSheet(title, renameSheet, {
            isScrollControlled: true,
            sheetRadius: 20,
            properties: { controller: title.controller, startTitle: title.controller.note ? title.controller.note.title : "" }
        })
    }
    Component {
        id: renameSheet
        RenameTitleSheet { }
    }

    implicitHeight: regenerating ? busyRow.height : text.implicitHeight

    Row {
        id: busyRow
        visible: title.regenerating
        spacing: 12
        BusyIndicator { width: 18; height: 18; running: parent.visible; anchors.verticalCenter: parent.verticalCenter }
        Text {
            objectName: "regeneratingTitle"
            text: L10n.text("Regenerating title…", "ခေါင်းစဉ် ပြန်ထုတ်နေပါတယ်…")
            font: title.titleFont
            elide: Text.ElideRight
            maximumLineCount: 1
            width: title.width - 30
            color: AppTheme.colors.textPrimary
        }
    }
    Text {
        id: text
        objectName: "noteTitle"
        visible: !busyRow.visible
        width: parent.width
        text: title.controller ? title.controller.shownTitle : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: title.maximumLines
        elide: Text.ElideRight
        horizontalAlignment: title.centred ? Text.AlignHCenter : Text.AlignLeft
        font: title.titleFont
        color: AppTheme.colors.textPrimary
        lineHeightMode: Text.ProportionalHeight
        lineHeight: title.lineHeightFactor
        Accessible.role: Accessible.Button
        Accessible.name: title.controller ? title.controller.shownTitle : ""
        Accessible.description: L10n.text("Rename note", "မှတ်စု အမည်ပြောင်းမယ်")
        TapHandler { onTapped: title.openRename() }
    }
}
