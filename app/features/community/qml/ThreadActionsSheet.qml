import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The menu of a post or reply: Report always; Delete, in the error colour, only on one's own. Closes with
// "report" or "delete"; dismissing it gives nothing.
InsetSheet {
    id: sheet

    property bool mine: false

    Repeater {
        model: sheet.mine ? ["report", "delete"] : ["report"]
        Rectangle {
            id: row
            required property string modelData
            readonly property bool destructive: modelData === "delete"
            readonly property color ink: destructive ? AppTheme.community.err : AppTheme.colors.textPrimary
            objectName: "threadAction_" + modelData
            width: parent ? parent.width : 320
            implicitHeight: 52
            radius: 14
            color: tap.pressed ? Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.08)
                               : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: label.text
            Accessible.onPressAction: ModalSheets.close(sheet, row.modelData)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 14
                TintedIcon {
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 22
                    source: Qt.resolvedUrl(row.destructive ? "icons/bin.svg" : "icons/flag.svg")
                    color: row.ink
                }
                Text {
                    id: label
                    Layout.fillWidth: true
                    text: row.destructive ? L10n.text("Delete", "ဖျက်မယ်") : L10n.text("Report", "တိုင်ကြားမယ်")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: row.ink
                }
            }
            TapHandler {
                id: tap
                cursorShape: Qt.PointingHandCursor
                onTapped: ModalSheets.close(sheet, row.modelData)
            }
        }
    }
}
