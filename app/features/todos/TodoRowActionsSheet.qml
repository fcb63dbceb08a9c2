import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Todos

// A to-do's actions: its text, "Open note" when it came from a note, "Edit" and "Delete". Closes with
// "open", "edit" or "delete", or nothing when dismissed.
Column {
    id: sheet
    objectName: "todoRowActionsSheet"

    // {text, hasNote, noteTitle}
    property var info: ({})

    topPadding: 12
    bottomPadding: 20
    spacing: 4

    component Entry: Item {
        id: entry
        property string icon
        property string title
        property string subtitle: ""
        property bool danger: false
        property string action
        width: sheet.width
        implicitHeight: Math.max(52, texts.implicitHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.name: title
        TintedIcon {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            source: "icons/" + entry.icon + ".svg"
            sourceSize: Qt.size(20, 20)
            color: entry.danger ? AppTheme.colors.error : AppTheme.colors.textSecondary
        }
        Column {
            id: texts
            x: 56
            width: parent.width - 76
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: entry.title
                font: AppTheme.bodyLarge.font
                color: entry.danger ? AppTheme.colors.error : AppTheme.colors.textPrimary
            }
            Text {
                width: parent.width
                visible: entry.subtitle !== ""
                text: entry.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
            }
        }
        TapHandler { onTapped: ModalSheets.close(entry, entry.action) }
    }

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Text {
        x: 20
        width: sheet.width - 40
        topPadding: 6
        bottomPadding: 6
        text: sheet.info.text || ""
        wrapMode: Text.Wrap
        maximumLineCount: 6
        elide: Text.ElideRight
        font: AppTheme.bodyLarge.font
        color: AppTheme.colors.textPrimary
        lineHeight: L10n.readingBodyLineHeight(text)
        lineHeightMode: Text.ProportionalHeight
    }
    Entry {
        objectName: "actionOpen"
        visible: !!sheet.info.hasNote
        icon: "document"
        title: L10n.text("Open note", "မှတ်စုကို ဖွင့်မယ်")
        subtitle: sheet.info.noteTitle || ""
        action: "open"
    }
    Entry {
        objectName: "actionEdit"
        icon: "pencil"
        title: L10n.text("Edit", "ပြင်မယ်", "to-do actions")
        action: "edit"
    }
    Entry {
        objectName: "actionDelete"
        icon: "delete-outline"
        title: L10n.text("Delete", "ဖျက်မယ်")
        danger: true
        action: "delete"
    }
}
