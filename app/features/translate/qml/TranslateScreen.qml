import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.MicPrime
import Corvella.Translate

// The translate screen at "/translate": hold the one button (or Space) and speak; on release the turn is
// translated and shown as a bubble, mine on the right and theirs on the left. The languages sit on top, the
// past conversations and who is speaking are in the menu.
Rectangle {
    id: screen
    objectName: "TranslateScreen"

    // From the route: a stored conversation to continue, and whether to start with voice on.
    property var sessionId: null
    property bool voice: false

    readonly property alias model: translate
    readonly property alias sheets: sheets
    readonly property real columnWidth: width >= 600 ? Math.min(width, 720) : width
    readonly property bool showList: translate.turns.length > 0 || translate.holding || translate.busy

    color: AppTheme.colors.pageBackground

    TranslateScreenModel {
        id: translate
        view: screen
        sessionFromRoute: screen.sessionId ? screen.sessionId : ""
        onSpeakerWanted: sheets.showSpeaker(screen, "").then(choice => translate.answerSpeaker(choice || ""))
        // The gate may decide at once; the model listens for the answer only once this handler has returned.
        onPrivacyWanted: Qt.callLater(() => prime.gate.request())
        onLanguageWanted: inputs => sheets.showLang(screen, inputs).then(code => translate.answerLanguage(code || ""))
        onScrollToEnd: Qt.callLater(() => list.positionViewAtEnd())
    }
    TranslateSheets { id: sheets }
    MicPrivacyPrimeHost {
        id: prime
        context: screen
    }
    Connections {
        target: prime.gate
        function onDecided(mayStart) { translate.answerPrivacy(mayStart) }
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Translate", "ဘာသာပြန်", "translate screen")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            PillButton {
                objectName: "translateSave"
                anchors.verticalCenter: parent.verticalCenter
                visible: translate.canSave
                text: L10n.text("Save", "သိမ်းမယ်")
                // Saving as a note comes with the conversation actions.
                pressAction: () => {}
            }
            AppBarIcon {
                id: more
                objectName: "translateMore"
                iconText: "\u22EE"
                tooltip: L10n.text("More", "နောက်ထပ်")
                tapAction: () => menu.open()
                Menu {
                    id: menu
                    objectName: "translateMenu"
                    y: more.height
                    x: more.width - width
                    width: Math.max(220, implicitWidth)
                    MenuItem {
                        objectName: "translateMenu_history"
                        height: 48
                        text: L10n.text("Past conversations", "ယခင် စကားဝိုင်းများ")
                        onTriggered: translate.openHistory()
                    }
                    MenuItem {
                        objectName: "translateMenu_save"
                        height: visible ? 48 : 0
                        visible: translate.canSave
                        text: L10n.text("Save as note", "မှတ်စုအဖြစ် သိမ်းမယ်")
                    }
                    MenuItem {
                        objectName: "translateMenu_voice"
                        height: 48
                        text: L10n.text("Who is speaking", "ဘယ်သူ ပြောနေလဲ")
                        onTriggered: sheets.showSpeaker(screen, translate.speaker)
                                         .then(choice => { if (choice) translate.chooseSpeaker(choice) })
                    }
                }
            }
        }
    }

    // Covers the whole body so that Space and Escape reach the hold wherever the pointer is.
    FocusScope {
        id: body
        objectName: "translateBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.columnWidth
        focus: true
        Component.onCompleted: forceActiveFocus()
        Keys.onPressed: event => event.accepted = translate.key(event.key, true, event.isAutoRepeat)
        Keys.onReleased: event => event.accepted = translate.key(event.key, false, event.isAutoRepeat)

        Column {
            id: top
            width: parent.width - 32
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Row {
                id: langRow
                objectName: "translateLangRow"
                width: parent.width
                spacing: 8
                LangBox {
                    caption: L10n.text("I speak", "ကျွန်ုပ် ပြောတာ")
                    label: TranslateLanguages.label(translate.myLang)
                }
                LangBox {
                    objectName: "translateTheirBox"
                    caption: L10n.text("They speak", "သူတို့ ပြောတာ")
                    label: translate.theirPick !== "" ? TranslateLanguages.label(translate.theirPick)
                         : translate.autoLang !== "" ? TranslateLanguages.label(translate.autoLang)
                         : L10n.text("Auto", "အလိုအလျောက်")
                    tag: translate.theirPick === "" && translate.autoLang !== "" ? "auto" : ""
                    highlighted: translate.newlyFound !== ""
                }
            }
            Rectangle {
                objectName: "translateFoundLine"
                visible: translate.newlyFound !== ""
                width: parent.width
                height: visible ? 44 : 0
                radius: 12
                color: AppTheme.translate.tealTile
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: L10n.text("They speak ", "သူတို့ ပြောတာ ") + TranslateLanguages.nativeName(translate.newlyFound)
                          + L10n.text(": found automatically.", "၊ အလိုအလျောက် တွေ့ထားပါတယ်။")
                    color: AppTheme.translate.link
                    font: AppTheme.font(14)
                }
            }
        }

        Item {
            id: main
            anchors.top: top.bottom
            anchors.topMargin: 8
            anchors.bottom: button.top
            anchors.bottomMargin: 8
            width: parent.width

            Column {
                id: empty
                objectName: "translateEmpty"
                visible: !screen.showList
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 8
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: L10n.text("Hold and speak, in any language", "ဘယ်ဘာသာနဲ့မဆို ဖိပြီး ပြောပါ")
                    color: AppTheme.translate.ink
                    font: AppTheme.font(18, Font.Bold)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    readonly property string mine: TranslateLanguages.nativeName(translate.myLang)
                    // The semicolon is escaped: the check of the app's text pairs would split the text there.
                    text: L10n.text("We find the language for you. ", "ဘာသာကို ကျွန်ုပ်တို့ ရှာပေးပါတယ်။ ") + mine
                          + L10n.text(" goes into their language\x3B anything else comes back in ",
                                      " ကို သူတို့ဘာသာသို့ ပြန်ပြီး တခြားဘာသာကို ") + mine
                          + L10n.text(".", " သို့ ပြန်ပေးပါတယ်။", "translate screen, automatic language")
                    color: AppTheme.translate.muted
                    font: AppTheme.font(14)
                }
            }

            ListView {
                id: list
                objectName: "translateList"
                anchors.fill: parent
                visible: screen.showList
                clip: true
                spacing: 10
                model: translate.turns
                delegate: Bubble {}
                footer: Column {
                    width: list.width
                    topPadding: 10
                    spacing: 10
                    ListeningBubble { visible: translate.holding }
                    TranslatingBubble { visible: translate.busy }
                }
            }
        }

        OneButton {
            id: button
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    component LangBox: Rectangle {
        property string caption
        property string label
        property string tag: ""
        property bool highlighted: false
        width: (langRow.width - langRow.spacing) / 2
        height: 60
        radius: 14
        color: AppTheme.translate.card
        border.width: highlighted ? 2 : 1
        border.color: highlighted ? AppTheme.translate.accent : AppTheme.translate.line
        Column {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Text { text: caption; color: AppTheme.translate.muted; font: AppTheme.font(12) }
            Row {
                spacing: 6
                Text { text: label; color: AppTheme.translate.ink; font: AppTheme.font(15, Font.Bold) }
                Rectangle {
                    visible: tag !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: tagText.implicitWidth + 12
                    height: 18
                    radius: 9
                    color: AppTheme.translate.tealTile
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: tag
                        color: AppTheme.translate.link
                        font: AppTheme.font(11, Font.Bold)
                    }
                }
            }
        }
    }

    component BubbleFrame: Rectangle {
        property bool mine: true
        property bool centred: false
        width: list.width * 0.88
        x: centred ? (list.width - width) / 2 : mine ? list.width - width : 0
        radius: 18
        color: mine ? AppTheme.translate.tealTile : AppTheme.translate.card
        border.width: 1
        border.color: mine ? AppTheme.translate.accent : AppTheme.translate.line
    }

    component Bubble: BubbleFrame {
        id: bubble
        required property var modelData
        objectName: "translateBubble_" + modelData.turnId
        mine: modelData.mine
        height: content.implicitHeight + 24
        Column {
            id: content
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: TranslateLanguages.flag(bubble.modelData.fromLang) + " " + bubble.modelData.heard
                color: AppTheme.translate.muted
                font: AppTheme.font(13)
            }
            Rectangle { width: parent.width; height: 1; color: AppTheme.translate.line }
            Text {
                objectName: "translateBubbleTranslation"
                width: parent.width
                wrapMode: Text.Wrap
                text: TranslateLanguages.flag(bubble.modelData.toLang) + " " + bubble.modelData.translation
                color: AppTheme.translate.ink
                font: AppTheme.font(17)
            }
            Flow {
                width: parent.width
                spacing: 8
                PillButton {
                    objectName: "translateShow"
                    kind: PillStyle.Secondary
                    text: L10n.text("Show", "ပြရန်")
                    pressAction: () => sheets.openShow(screen, {
                        turnId: bubble.modelData.turnId, fromLang: bubble.modelData.fromLang,
                        toLang: bubble.modelData.toLang, heard: bubble.modelData.heard,
                        translation: bubble.modelData.translation, hasVoice: bubble.modelData.hasVoice
                    })
                }
            }
        }
    }

    component ListeningBubble: BubbleFrame {
        objectName: "translateListening"
        centred: true
        height: visible ? 96 : 0
        readonly property real held: translate.heldSeconds ? translate.heldSeconds.value : 0
        readonly property real level: translate.level ? translate.level.value : 0
        Column {
            anchors.centerIn: parent
            spacing: 6
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 3
                height: 30
                Repeater {
                    model: [0.4, 0.8, 0.55, 1.0, 0.7, 0.9, 0.5, 0.75, 0.95, 0.6, 0.4]
                    Rectangle {
                        required property real modelData
                        anchors.verticalCenter: parent.verticalCenter
                        width: 4
                        radius: 2
                        height: translate.barHeight(modelData, level)
                        color: AppTheme.translate.accent
                        Behavior on height { NumberAnimation { duration: 90 } }
                    }
                }
            }
            Text {
                objectName: "translateTimer"
                anchors.horizontalCenter: parent.horizontalCenter
                text: translate.timerText(held)
                color: translate.secondsLeft(held) > 0 ? AppTheme.colors.warning : AppTheme.translate.ink
                font: AppTheme.font(15, Font.Bold)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.text("Listening… any language", "နားထောင်နေတယ်… ဘယ်ဘာသာမဆို")
                color: AppTheme.translate.muted
                font: AppTheme.font(13)
            }
        }
    }

    component TranslatingBubble: BubbleFrame {
        objectName: "translateTranslating"
        centred: true
        height: visible ? 48 : 0
        Row {
            anchors.centerIn: parent
            spacing: 8
            Spinner {
                width: 18
                height: 18
                running: parent.visible
                color: AppTheme.translate.accent
            }
            Text {
                text: L10n.text("Translating…", "ဘာသာပြန်နေတယ်…", "translate screen")
                color: AppTheme.translate.ink
                font: AppTheme.font(14)
            }
        }
    }

    component OneButton: Column {
        objectName: "translateOneButton"
        spacing: 6
        readonly property string holdState: translate.buttonState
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
                    visible: translate.holding
                    anchors.centerIn: parent
                    readonly property real level: translate.level ? translate.level.value : 0
                    width: disc.width + 16 + 52 * modelData.scale * level
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: AppTheme.translate.accent
                    opacity: modelData.opacity
                    Behavior on width { NumberAnimation { duration: 90 } }
                }
            }
            Spinner {
                objectName: "translateStarting"
                anchors.centerIn: parent
                width: 104
                height: 104
                visible: translate.buttonState === "starting"
                running: visible
                color: AppTheme.translate.accent
            }
            Rectangle {
                id: disc
                anchors.centerIn: parent
                width: translate.holding ? 104 : translate.buttonState === "starting" ? 92 : 96
                height: width
                radius: width / 2
                color: translate.buttonState === "starting" ? AppTheme.translate.card : AppTheme.translate.accent
                border.width: translate.buttonState === "starting" ? 2 : 0
                border.color: AppTheme.translate.tealTile
                Behavior on width { NumberAnimation { duration: 150 } }
                Text {
                    anchors.centerIn: parent
                    text: "\uD83C\uDF99"
                    font: AppTheme.font(30)
                }
                Accessible.role: Accessible.Button
                Accessible.name: title.text
                MouseArea {
                    objectName: "translateHoldArea"
                    anchors.fill: parent
                    enabled: translate.buttonState !== "busy"
                    onPressed: translate.press()
                    onReleased: translate.release()
                    onCanceled: translate.cancel()
                }
            }
        }
        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            text: translate.buttonState === "starting" ? L10n.text("Getting ready…", "အသင့်ပြင်နေတယ်…")
                : translate.holding ? L10n.text("Speak now", "အခု ပြောပါ")
                : L10n.text("Hold to talk", "ဖိထားပြီး ပြောပါ")
            color: AppTheme.translate.ink
            font: AppTheme.font(16, Font.Bold)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: translate.buttonState === "starting" ? L10n.text("Wait for the rings", "အဝိုင်းတွေ ပေါ်တဲ့အထိ စောင့်ပါ")
                : translate.holding ? L10n.text("Let go to translate", "လွှတ်လိုက်ရင် ဘာသာပြန်မယ်")
                : L10n.text("Any language", "ဘယ်ဘာသာမဆို")
            color: AppTheme.translate.muted
            font: AppTheme.font(13)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.text("Hold Space", "Space ကို ဖိထားပါ")
            color: AppTheme.translate.muted
            font: AppTheme.font(12)
        }
    }
}
