import QtQuick
import Corvella.NoteOverflow
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// "Rewrite" under the text of a simple note: a pill in the primary colour that starts the rewrite; while
// one runs it shows a ring and "Rewriting…" and takes no taps.
Item {
    id: root
    objectName: "rewriteButton"

    property bool busy: false
    property var action: null

    implicitHeight: pill.height + 2 + 12

    Rectangle {
        id: pill
        objectName: "rewritePill"
        y: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: row.width + 28
        height: 34
        radius: height / 2
        color: AppTheme.accentBg(AppTheme.colors.primary)
        opacity: root.busy ? 0.7 : 1

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Spinner {
                visible: root.busy
                anchors.verticalCenter: parent.verticalCenter
                width: 13
                height: 13
                color: AppTheme.colors.primary
            }
            NoteGlyph {
                visible: !root.busy
                anchors.verticalCenter: parent.verticalCenter
                name: Qt.resolvedUrl("icons/magic-wand.svg")
                size: 15
                color: AppTheme.colors.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.busy ? L10n.text("Rewriting…", "ပြန်ရေးနေပါတယ်…") : L10n.text("Rewrite", "ပြန်ရေးမယ်")
                font: AppTheme.font(12.5, Font.DemiBold)
                color: AppTheme.colors.primary
            }
        }
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Rewrite", "ပြန်ရေးမယ်")
        TapHandler {
            enabled: !root.busy
            onTapped: if (typeof root.action === "function") root.action()
        }
    }
}
