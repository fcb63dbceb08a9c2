import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// One turn: what was heard (small, muted) over its translation, mine on the right in teal and theirs on the
// left on the card colour. Below, Play (when the translation can be spoken), Show, and the chip that fixes the
// turn's languages (not while a turn is sent or recorded). Heard texts and translations stay plain text.
Rectangle {
    id: bubble
    objectName: "translateBubble_" + turn.turnId

    required property var turn
    property real listWidth: 400
    property bool voiceOffered: false
    property bool preparing: false
    property bool playing: false
    property bool fixOffered: true
    property var playAction: null
    property var showAction: null
    property var fixAction: null

    readonly property bool mine: turn.mine
    width: listWidth * 0.88
    x: mine ? listWidth - width : 0
    height: content.implicitHeight + 24
    radius: 18
    color: mine ? AppTheme.translate.tealTile : AppTheme.translate.card
    border.width: 1
    border.color: mine ? AppTheme.translate.accent : AppTheme.translate.line

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6
        Row {
            objectName: "translateFixedTag"
            visible: bubble.turn.fixed === true
            spacing: 4
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                source: Qt.resolvedUrl("icons/refresh.svg")
                color: AppTheme.translate.link
            }
            Text {
                text: L10n.text("Fixed", "ပြင်ပြီး")
                color: AppTheme.translate.link
                font: AppTheme.font(12, Font.Bold)
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: TranslateLanguages.flag(bubble.turn.fromLang) + " " + bubble.turn.heard
            color: AppTheme.translate.muted
            font: AppTheme.font(13)
            lineHeight: L10n.lineHeight(LineSpacing.Body, text)
            lineHeightMode: Text.ProportionalHeight
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.translate.line }
        Text {
            objectName: "translateBubbleTranslation"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: TranslateLanguages.flag(bubble.turn.toLang) + " " + bubble.turn.translation
            color: AppTheme.translate.ink
            font: AppTheme.font(bubble.playing ? 19 : 17)
            lineHeight: L10n.lineHeight(LineSpacing.Body, text)
            lineHeightMode: Text.ProportionalHeight
        }
        Flow {
            width: parent.width
            spacing: 8
            Row {
                objectName: "translatePreparing"
                visible: bubble.voiceOffered && bubble.preparing
                height: 32
                spacing: 6
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    running: parent.visible
                    color: AppTheme.translate.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Preparing voice…", "အသံ ပြင်ဆင်နေတယ်…")
                    color: AppTheme.translate.muted
                    font: AppTheme.font(13)
                }
            }
            PillButton {
                objectName: "translatePlay"
                visible: bubble.voiceOffered && !bubble.preparing
                kind: PillStyle.Secondary
                tintIcon: true
                iconSource: bubble.playing ? Qt.resolvedUrl("icons/stop.svg")
                          : bubble.turn.hasVoice ? Qt.resolvedUrl("icons/replay.svg") : Qt.resolvedUrl("icons/play.svg")
                text: bubble.playing ? L10n.text("Speaking ", "ပြောနေတယ် ") + TranslateLanguages.nativeName(bubble.turn.toLang) + "…"
                    : bubble.turn.hasVoice ? L10n.text("Play again", "ပြန်ဖွင့်ရန်")
                    : L10n.text("Play", "ဖွင့်မယ်", "translate voice")
                pressAction: () => { if (bubble.playAction) bubble.playAction() }
            }
            PillButton {
                objectName: "translateShow"
                kind: PillStyle.Secondary
                tintIcon: true
                iconSource: Qt.resolvedUrl("icons/expand.svg")
                text: L10n.text("Show", "ပြရန်")
                pressAction: () => { if (bubble.showAction) bubble.showAction() }
            }
            Rectangle {
                objectName: "translateFixChip"
                visible: bubble.fixOffered
                height: 32
                width: chip.implicitWidth + 20
                radius: 16
                color: AppTheme.translate.soft
                Row {
                    id: chip
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslateLanguages.label(bubble.turn.fromLang)
                        color: AppTheme.translate.ink
                        font: AppTheme.font(13)
                    }
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        source: Qt.resolvedUrl("icons/chevron-down.svg")
                        color: AppTheme.translate.muted
                    }
                }
                Accessible.role: Accessible.Button
                Accessible.name: TranslateLanguages.label(bubble.turn.fromLang)
                TapHandler { onTapped: if (bubble.fixAction) bubble.fixAction() }
            }
        }
    }
}
