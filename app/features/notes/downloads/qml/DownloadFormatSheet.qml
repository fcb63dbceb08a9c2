import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteDownloads

// "Download as": a row per format that fits the note; a tap closes the sheet with the format's name.
InsetSheet {
    id: body
    objectName: "downloadFormatSheet"

    property var note: null

    NoteDownloadFlow {
        id: flow
        note: body.note
        Component.onCompleted: attachTo(body)
    }

    InsetSheetTitle {
        title: L10n.text("Download as", "ဒေါင်းလုဒ်လုပ်မယ့် ပုံစံ")
    }
    Item { width: 1; height: 8 }
    Repeater {
        model: flow.formats
        delegate: Item {
            required property var modelData
            width: parent ? parent.width : 0
            implicitHeight: row.implicitHeight
            InsetSheetRow {
                id: row
                objectName: "downloadFormat_" + modelData.name
                width: parent.width - extension.implicitWidth - 8
                iconText: modelData.glyph
                title: modelData.title
                tapAction: () => ModalSheets.close(body, modelData.name)
            }
            Text {
                id: extension
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: modelData.extension
                font: AppTheme.font(12)
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
