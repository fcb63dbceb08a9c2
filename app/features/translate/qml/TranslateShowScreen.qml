import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// One translation full screen on the translate accent, large enough to hold up to the other person, with
// the voice button following the translate screen's playback. Heard texts and translations come from
// outside and stay plain text.
Rectangle {
    id: root
    objectName: "TranslateShowScreen"

    property string turnId: ""
    property string fromLang: ""
    property string toLang: ""
    property string heard: ""
    property string translation: ""
    property bool hasVoice: false
    property TranslateVoiceNotifier voice: null
    // Plays this turn's voice, or stops it while it plays; null when the turn cannot be spoken.
    property var onPlay: null
    signal closed()

    readonly property alias show: show

    color: AppTheme.translate.accent
    focus: true
    Keys.onEscapePressed: root.closed()

    TranslateShowModel {
        id: show
        turnId: root.turnId
        toLang: root.toLang
        turnHasVoice: root.hasVoice
        voice: root.voice
        onPlayRequested: if (root.onPlay) root.onPlay()
    }

    // Taps on the page go nowhere below it.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

    Rectangle {
        objectName: "translateShowClose"
        x: 24
        y: 10
        width: 44
        height: 44
        radius: 22
        color: AppTheme.translate.onAccentTile
        Text {
            anchors.centerIn: parent
            text: "\u2715"
            font: AppTheme.font(18, Font.Bold)
            color: AppTheme.translate.onAccent
        }
        TapHandler { onTapped: root.closed() }
        ToolTipArea { text: L10n.text("Close", "ပိတ်မယ်", "translate show page") }
        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Close", "ပိတ်မယ်", "translate show page")
    }

    Flickable {
        id: middle
        x: 24
        y: 64
        width: parent.width - 48
        height: parent.height - y - 40 - (voiceButton.visible ? voiceButton.height + 20 : 0)
        contentHeight: Math.max(height, texts.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: texts
            width: middle.width
            y: Math.max(0, (middle.height - implicitHeight) / 2)
            spacing: 0
            Text {
                objectName: "translateShowLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: TranslateLanguages.label(root.toLang)
                font: AppTheme.font(14, Font.DemiBold)
                color: AppTheme.translate.onAccentMuted
            }
            Item { width: 1; height: 12 }
            Text {
                objectName: "translateShowTranslation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.translation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(38, Font.ExtraBold)
                lineHeight: 1.45
                color: AppTheme.translate.onAccent
            }
            Item { width: 1; height: 18 }
            Text {
                objectName: "translateShowHeard"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: TranslateLanguages.flag(root.fromLang) + " " + root.heard
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(15)
                lineHeight: 1.6
                color: AppTheme.translate.onAccentMuted
            }
        }
    }

    Rectangle {
        id: voiceButton
        objectName: "translateShowVoice"
        visible: root.onPlay !== null && root.onPlay !== undefined
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        width: buttonRow.implicitWidth + 48
        height: 52
        radius: 26
        color: show.buttonEnabled ? AppTheme.translate.onAccent : AppTheme.translate.onAccentDisabled
        Row {
            id: buttonRow
            anchors.centerIn: parent
            spacing: 8
            Spinner {
                visible: show.buttonKind === "loading"
                running: visible
                width: 16
                height: 16
                color: AppTheme.translate.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: show.buttonKind !== "loading"
                text: show.buttonKind === "playing" ? "\u25A0" : (show.buttonKind === "replay" ? "\u21BB" : "\u25B6")
                font: AppTheme.font(15, Font.Bold)
                color: AppTheme.translate.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "translateShowVoiceLabel"
                text: show.buttonLabel
                font: AppTheme.font(15, Font.Bold)
                color: AppTheme.translate.accent
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        TapHandler {
            enabled: show.buttonEnabled
            onTapped: show.tap()
        }
        Accessible.role: Accessible.Button
        Accessible.name: show.buttonLabel
    }
}
