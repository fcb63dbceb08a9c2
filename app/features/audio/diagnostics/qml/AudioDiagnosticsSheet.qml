import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The "Audio diagnostics" sheet: the section of one note, scrolling when long.
Item {
    id: sheet

    property string noteId: ""

    implicitWidth: 520
    implicitHeight: column.implicitHeight

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: column
            width: parent.width
            topPadding: 10
            bottomPadding: 20
            spacing: 12

            SheetGrip {
                anchors.horizontalCenter: parent.horizontalCenter
                Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
            }
            Text {
                x: 20
                text: L10n.text("Audio diagnostics", "အသံ စစ်ဆေးချက်")
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
            }
            AudioDiagnosticsSection {
                x: 16
                width: parent.width - 32
                noteId: sheet.noteId
            }
        }
    }
}
