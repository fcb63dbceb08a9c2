import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Says that the note has a public link; it only shows state.
Rectangle {
    id: pill

    readonly property color ink: NoteDetailLook.publicInk(AppTheme.dark)
    readonly property string tooltip: L10n.text("This note has a public link", "ဒီမှတ်စုမှာ အများကြည့်လို့ရတဲ့ လင့်ခ် ရှိပါတယ်")

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 4
    radius: height / 2
    color: NoteDetailLook.publicFill(AppTheme.dark)
    border.width: 1
    border.color: NoteDetailLook.publicBorder(AppTheme.dark)
    Accessible.role: Accessible.StaticText
    Accessible.name: tooltip

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        NoteGlyph {
            name: Qt.resolvedUrl("icons/link.svg")
            size: 11
            color: pill.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: L10n.text("Public", "အများမြင်")
            textFormat: Text.PlainText
            color: pill.ink
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 12
            font.weight: Font.Bold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ToolTipArea {
        anchors.fill: parent
        text: pill.tooltip
    }
}
