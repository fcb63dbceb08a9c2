import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Notifications

// The line under a long transcription: with notifications on, a quiet note that the app may be closed;
// otherwise an offer, one button, that opens the sheet explaining why to turn them on. Takes no space while
// hidden or while the remote switch keeps it off.
Item {
    id: hint
    objectName: "transcriptionNotifyHint"

    property bool shown: true
    // Centred (the recorder panel) or at the leading edge (the player bar, the note page's banner).
    property bool centred: false
    readonly property alias model: permission

    visible: shown && permission.hintAllowed
    implicitWidth: visible ? chip.implicitWidth : 0
    implicitHeight: visible ? chip.implicitHeight : 0

    PushPermissionModel { id: permission }

    function openSheet() {
        ModalSheets.showTrackedBottomSheet(hint, Qt.createComponent("TranscriptionNotifyPermissionSheet.qml"), {})
    }

    T.AbstractButton {
        id: chip
        objectName: "transcriptionNotifyChip"
        x: hint.centred ? (hint.width - width) / 2 : 0
        width: Math.min(implicitWidth, Math.max(hint.width, 1))
        enabled: !permission.enabled
        implicitWidth: row.implicitWidth + 24
        implicitHeight: permission.enabled ? row.implicitHeight + 12 : Math.max(44, row.implicitHeight + 16)
        focusPolicy: permission.enabled ? Qt.NoFocus : Qt.StrongFocus
        Accessible.role: permission.enabled ? Accessible.StaticText : Accessible.Button
        Accessible.name: label.text
        onClicked: hint.openSheet()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: Rectangle {
            radius: height / 2
            color: permission.enabled
                   ? Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.05)
                   : Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, chip.hovered ? 0.16 : 0.1)
            border.width: chip.visualFocus ? 1 : 0
            border.color: AppTheme.colors.primary
        }
        contentItem: RowLayout {
            id: row
            spacing: 8
            TintedIcon {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                source: Qt.resolvedUrl(permission.enabled ? "icons/info.svg" : "icons/bell.svg")
                sourceSize: Qt.size(32, 32)
                color: permission.enabled ? AppTheme.colors.textSecondary : AppTheme.colors.primary
            }
            Text {
                id: label
                Layout.fillWidth: true
                text: permission.enabled
                      ? L10n.text("You can close the app — we'll notify you when it's ready", "အက်ပ်ကို ပိတ်ထားလို့ ရပါတယ် — ပြီးရင် အသိပေးပါမယ်")
                      : L10n.text("Turn on notifications to get pinged when it's ready", "ပြီးတာနဲ့ အသိပေးနိုင်ဖို့ အသိပေးချက်တွေ ဖွင့်ထားပါ")
                horizontalAlignment: hint.centred ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.Wrap
                color: permission.enabled ? AppTheme.colors.textSecondary : AppTheme.colors.primary
                font: AppTheme.font(13, permission.enabled ? Font.Normal : Font.DemiBold)
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }
    }
}
