import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Shown while voice is on: every translation is spoken aloud; "Turn off" ends that.
Rectangle {
    id: banner
    objectName: "translateVoiceBanner"
    property var turnOff: null

    implicitHeight: Math.max(44, label.implicitHeight + 16)
    radius: 12
    color: AppTheme.translate.warmTile
    border.width: 1
    border.color: AppTheme.translate.warmLine

    TintedIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        source: Qt.resolvedUrl("icons/speaker.svg")
        color: AppTheme.translate.warmInk
    }
    Text {
        id: label
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: button.left
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: L10n.text("Voice on", "အသံ ဖွင့်ထား")
        color: AppTheme.translate.warmInk
        font: AppTheme.font(14, Font.Bold)
    }
    PillButton {
        id: button
        objectName: "translateVoiceOff"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        kind: PillStyle.Text
        color: AppTheme.translate.warmInk
        text: L10n.text("Turn off", "ပိတ်မယ်")
        pressAction: () => { if (banner.turnOff) banner.turnOff() }
    }
}
