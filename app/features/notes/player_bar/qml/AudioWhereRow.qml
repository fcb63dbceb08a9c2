import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayerBar

// Where the recording is stored: backing up, removed from the cloud (a tap explains), saved to the cloud, or
// only on this computer with a "Back up" button.
Item {
    id: root

    required property var row
    // The compact controls leave the "Saved to cloud" line out.
    property bool showSaved: true

    signal removedTapped()

    readonly property string line: showSaved ? row.audioLine : row.compactAudioLine
    visible: line !== ""
    implicitHeight: visible ? Math.max(line === "removed" ? 44 : 32, content.implicitHeight) : 0

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Spinner {
            visible: root.line === "backingUp"
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            color: AppTheme.colors.textSecondary
        }
        Text {
            visible: root.line !== "backingUp"
            text: root.line === "removed" ? "⌫" : root.line === "saved" ? "☁✓" : "☁"
            font.pixelSize: 16
            color: root.line === "saved" ? PlayerBarTexts.savedIcon(AppTheme.dark) : AppTheme.colors.textSecondary
            Accessible.ignored: true
        }
        Text {
            objectName: "audioWhereText"
            Layout.fillWidth: true
            text: root.row.audioLineText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.FormHint, text))
        }
        Text {
            visible: root.line === "removed"
            text: "ⓘ"
            font.pixelSize: 16
            color: AppTheme.colors.textSecondary
            Accessible.ignored: true
        }
        PillButton {
            objectName: "backUpButton"
            visible: root.line === "onlyHere"
            implicitHeight: 32
            kind: PillStyle.Text
            iconText: "⇪"
            text: L10n.text("Back up", "Cloud ပေါ် သိမ်းမယ်")
            pressAction: () => root.row.backUp()
        }
    }

    TapHandler {
        enabled: root.line === "removed"
        onTapped: root.removedTapped()
    }
    Accessible.role: line === "removed" ? Accessible.Button : Accessible.StaticText
    Accessible.name: row.audioLineText
    Accessible.onPressAction: if (line === "removed") root.removedTapped()
}
