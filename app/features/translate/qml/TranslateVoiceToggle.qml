import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The voice switch of the app bar: a pill, filled teal with "Voice on", or plain with "Voice off".
Rectangle {
    id: toggle
    objectName: "translateVoiceToggle"
    property bool on: false
    property var tapAction: null

    implicitWidth: content.implicitWidth + 24
    implicitHeight: 34
    radius: 17
    color: on ? AppTheme.translate.accent : AppTheme.colors.surface
    border.width: on ? 0 : 1
    border.color: AppTheme.translate.line
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.name: label.text

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        TintedIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            source: toggle.on ? Qt.resolvedUrl("icons/speaker.svg") : Qt.resolvedUrl("icons/speaker-off.svg")
            color: toggle.on ? AppTheme.translate.onAccent : AppTheme.translate.muted
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: toggle.on ? L10n.text("Voice on", "အသံ ဖွင့်ထား") : L10n.text("Voice off", "အသံ ပိတ်ထား")
            color: toggle.on ? AppTheme.translate.onAccent : AppTheme.translate.muted
            font: AppTheme.font(13, Font.Bold)
        }
    }
    TapHandler { onTapped: if (toggle.tapAction) toggle.tapAction() }
}
