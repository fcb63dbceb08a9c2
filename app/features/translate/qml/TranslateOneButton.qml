import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.WindowVisibility

// The one hold-to-talk button: pressed and held while speaking, let go to translate. While it starts it is
// drawn light inside a progress ring; while listening two rings follow the microphone level; while a turn is
// sent it is faded and takes no touch. Its labels say what to do in each state.
Column {
    id: root
    objectName: "translateOneButton"

    // "idle", "starting", "listening" or "busy".
    property string holdState: "idle"
    // The level from 0 to 1, an object of its own so that only the rings redraw.
    property QtObject level: null
    property string keyLabel: "Space"
    property var pressAction: null
    property var releaseAction: null
    property var cancelAction: null

    readonly property real levelValue: level ? level.value : 0
    readonly property bool listening: holdState === "listening"
    readonly property bool starting: holdState === "starting"

    spacing: 6
    opacity: holdState === "busy" ? 0.35 : 1

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        height: 140
        // Two rings follow the level while listening, the larger one fainter.
        Repeater {
            model: [{ scale: 1.0, opacity: 0.3 }, { scale: 0.55, opacity: 0.6 }]
            Rectangle {
                required property var modelData
                objectName: "translateRing"
                visible: root.listening
                anchors.centerIn: parent
                width: disc.width + 16 + 52 * modelData.scale * root.levelValue
                height: width
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: AppTheme.translate.accent
                opacity: modelData.opacity
                Behavior on width { enabled: !AppMotion.reduced; NumberAnimation { duration: 90 } }
            }
        }
        Spinner {
            objectName: "translateStarting"
            anchors.centerIn: parent
            width: 104
            height: 104
            visible: root.starting
            running: visible && AppWindow.visible
            color: AppTheme.translate.accent
        }
        Rectangle {
            id: disc
            objectName: "translateDisc"
            anchors.centerIn: parent
            width: root.listening ? 104 : root.starting ? 92 : 96
            height: width
            radius: width / 2
            color: root.starting ? AppTheme.translate.card : AppTheme.translate.accent
            border.width: root.starting ? 2 : 0
            border.color: AppTheme.translate.tealTile
            Behavior on width { enabled: !AppMotion.reduced; NumberAnimation { duration: 150 } }
            TintedIcon {
                objectName: "translateMicIcon"
                anchors.centerIn: parent
                width: 34
                height: 34
                source: Qt.resolvedUrl("icons/microphone.svg")
                color: root.starting ? AppTheme.translate.accent : AppTheme.translate.onAccent
            }
            Accessible.role: Accessible.Button
            Accessible.name: title.text
            MouseArea {
                objectName: "translateHoldArea"
                anchors.fill: parent
                enabled: root.holdState !== "busy"
                onPressed: if (root.pressAction) root.pressAction()
                onReleased: if (root.releaseAction) root.releaseAction()
                onCanceled: if (root.cancelAction) root.cancelAction()
            }
        }
    }
    Text {
        id: title
        objectName: "translateButtonTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.starting ? L10n.text("Getting ready…", "အသင့်ပြင်နေတယ်…")
            : root.listening ? L10n.text("Speak now", "အခု ပြောပါ")
            : L10n.text("Hold to talk", "ဖိထားပြီး ပြောပါ")
        color: AppTheme.translate.ink
        font: AppTheme.font(16, Font.Bold)
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.starting ? L10n.text("Wait for the rings", "အဝိုင်းတွေ ပေါ်တဲ့အထိ စောင့်ပါ")
            : root.listening ? L10n.text("Let go to translate", "လွှတ်လိုက်ရင် ဘာသာပြန်မယ်")
            : L10n.text("Any language", "ဘယ်ဘာသာမဆို")
        color: AppTheme.translate.muted
        font: AppTheme.font(13)
    }
    Text {
        visible: root.keyLabel !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        text: L10n.text("Hold Space", "Space ကို ဖိထားပါ")
        color: AppTheme.translate.muted
        font: AppTheme.font(12)
    }
}
