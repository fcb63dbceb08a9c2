import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// How to begin when a conversation exists: continue the latest one or start a new one, and whether
// translations are spoken aloud (offered only where the remote configuration lets them be, off at every
// opening). Closes with {sessionId, voice}; dismissing answers nothing.
Item {
    id: root
    objectName: "translateStartSheet"

    // The latest conversation as its row: {id, lang_a, lang_b, title, turn_count, updated_at}.
    property var latest: ({})
    property bool voiceOffered: false
    readonly property alias start: start

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 24

    TranslateStartModel {
        id: start
        voiceOffered: root.voiceOffered
        Component.onCompleted: setLatestRow(root.latest)
    }

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.colors.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    component StartCard: Rectangle {
        id: card
        property bool primary: false
        property string icon: ""
        property string title: ""
        property var lines: []
        signal chosen()
        Layout.fillWidth: true
        Layout.topMargin: 10
        implicitHeight: cardRow.implicitHeight + 28
        radius: 16
        color: primary ? AppTheme.translate.accent : AppTheme.colors.surface
        border.width: primary ? 0 : 1
        border.color: AppTheme.translate.line
        RowLayout {
            id: cardRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42
                radius: 12
                color: card.primary ? AppTheme.translate.onAccentTile : AppTheme.translate.tealTile
                Text {
                    anchors.centerIn: parent
                    text: card.icon
                    font.pixelSize: 20
                    color: card.primary ? AppTheme.translate.onAccent : AppTheme.translate.link
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: card.title
                    font: AppTheme.font(16, Font.Bold)
                    color: card.primary ? AppTheme.translate.onAccent : AppTheme.colors.onSurface
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: card.lines
                    Text {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        text: modelData
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: AppTheme.font(12.5, index === 0 && card.primary ? Font.DemiBold : Font.Normal)
                        color: card.primary ? AppTheme.translate.onAccentSubtle : AppTheme.translate.muted
                    }
                }
            }
            Text {
                text: "\u203A"
                font: AppTheme.font(22)
                color: card.primary ? AppTheme.translate.onAccentSubtle : AppTheme.translate.muted
            }
        }
        TapHandler { onTapped: card.chosen() }
        Accessible.role: Accessible.Button
        Accessible.name: card.title
    }

    ColumnLayout {
        id: column
        x: 20
        width: parent.width - 40
        spacing: 6

        TranslateGrip { Layout.alignment: Qt.AlignHCenter }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: L10n.text("Translate", "ဘာသာပြန်", "translate start")
            font: AppTheme.font(AppTheme.titleLarge.font.pixelSize, Font.Bold)
            color: AppTheme.colors.onSurface
        }
        Rectangle {
            objectName: "translateStartVoicePanel"
            visible: start.voiceOffered
            Layout.fillWidth: true
            Layout.topMargin: 8
            // Taller when the label wraps, as it does in Burmese on a narrow sheet.
            implicitHeight: Math.max(56, voiceRow.implicitHeight + 16)
            radius: 14
            color: AppTheme.translate.soft
            RowLayout {
                id: voiceRow
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 8
                spacing: 10
                Text {
                    text: start.voice ? "\uD83D\uDD0A" : "\uD83D\uDD07"
                    font.pixelSize: 18
                    color: start.voice ? AppTheme.translate.link : AppTheme.translate.muted
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.text("Speak translations aloud", "ဘာသာပြန်ချက်ကို အသံထွက် ဖတ်ပြမယ်")
                    font: AppTheme.font(15, Font.Bold)
                    color: AppTheme.colors.onSurface
                    wrapMode: Text.Wrap
                }
                Switch {
                    objectName: "translateStartVoice"
                    checked: start.voice
                    onToggled: start.voice = checked
                    Material.accent: AppTheme.translate.accent
                }
            }
        }
        StartCard {
            objectName: "translateStartContinue"
            primary: true
            icon: "\u21BA"
            title: L10n.text("Continue last conversation", "နောက်ဆုံး စကားဝိုင်းကို ဆက်မယ်")
            lines: start.titleLine.length > 0 ? [start.factsLine, start.titleLine] : [start.factsLine]
            onChosen: ModalSheets.close(root, start.continueChoice())
        }
        StartCard {
            objectName: "translateStartNew"
            icon: "+"
            title: L10n.text("Start new conversation", "စကားဝိုင်းအသစ် စမယ်")
            lines: [start.newLine]
            onChosen: ModalSheets.close(root, start.newChoice())
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 8
            Text { text: "\u261D"; font.pixelSize: 15; color: AppTheme.translate.muted }
            Text {
                Layout.fillWidth: true
                text: L10n.text("Hold the button, speak any language, let go.", "ခလုတ်ကို ဖိထားပြီး ဘယ်ဘာသာမဆို ပြောပါ၊ ပြီးရင် လွှတ်ပါ။")
                font: AppTheme.font(12.5)
                color: AppTheme.translate.muted
                wrapMode: Text.Wrap
            }
        }
    }
}
