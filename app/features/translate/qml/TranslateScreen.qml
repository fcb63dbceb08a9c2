import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.MicPrime
import Corvella.WindowVisibility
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
    readonly property bool showList: !translate.loading
                                     && (translate.turns.length > 0 || translate.holding || translate.busy)

    // The full-screen translation of a turn, following this screen's playback.
    function showTurn(turn) {
        const offered = translate.voiceOffered(turn.toLang)
        sheets.openShow(screen, {
            turnId: turn.turnId, fromLang: turn.fromLang, toLang: turn.toLang, heard: turn.heard,
            translation: turn.translation, hasVoice: turn.hasVoice, voice: translate.voice,
            onPlay: offered ? () => translate.play(turn.turnId) : null
        })
    }

    color: AppTheme.colors.pageBackground

    TranslateScreenModel {
        id: translate
        view: screen
        sessionFromRoute: screen.sessionId ? screen.sessionId : ""
        voiceFromRoute: screen.voice
        onSpeakerWanted: sheets.showSpeaker(screen, "").then(choice => translate.answerSpeaker(choice || ""))
        // The gate may decide at once; the model listens for the answer only once this handler has returned.
        onPrivacyWanted: Qt.callLater(() => prime.gate.request())
        onLanguageWanted: inputs => sheets.showLang(screen, inputs).then(code => translate.answerLanguage(code || ""))
        onFixWanted: inputs => sheets.showFix(screen, inputs).then(
            pair => translate.answerFix(pair ? pair.heardLang : "", pair ? pair.toLang : ""))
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
            id: barTitle
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Translate", "ဘာသာပြန်", "translate screen")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            TranslateVoiceToggle {
                anchors.verticalCenter: parent.verticalCenter
                visible: translate.voiceEnabled
                on: translate.voiceOn
                tapAction: () => translate.toggleVoice()
            }
            PillButton {
                objectName: "translateSave"
                anchors.verticalCenter: parent.verticalCenter
                visible: translate.canSave
                enabled: !translate.saving
                busy: translate.saving
                text: L10n.text("Save", "သိမ်းမယ်")
                pressAction: () => translate.save()
            }
            AppBarIcon {
                id: more
                objectName: "translateMore"
                iconText: "\u22EE"
                tooltip: L10n.text("More", "နောက်ထပ်", "more actions")
                tapAction: () => menu.open()
                AppMenu {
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
                        enabled: !translate.saving
                        text: L10n.text("Save as note", "မှတ်စုအဖြစ် သိမ်းမယ်")
                        onTriggered: translate.save()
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
            TranslateLangRow {
                width: parent.width
                myLang: translate.myLang
                theirPick: translate.theirPick
                autoLang: translate.autoLang
                highlighted: translate.newlyFound !== ""
                pickMine: () => translate.pickMine()
                pickTheirs: () => translate.pickTheirs()
            }
            TranslateLine {
                objectName: "translateFoundLine"
                visible: translate.theirPick === "" && translate.newlyFound !== ""
                width: parent.width
                highlighted: true
                icon: Qt.resolvedUrl("icons/sparkle.svg")
                text: L10n.text("They speak ", "သူတို့ ပြောတာ ") + TranslateLanguages.nativeName(translate.newlyFound)
                      + L10n.text(": found automatically.", "၊ အလိုအလျောက် တွေ့ထားပါတယ်။")
                actionLabel: L10n.text("Change", "ပြောင်းမယ်", "translate found language")
                action: () => translate.pickTheirs()
            }
            TranslateLine {
                objectName: "translatePinnedLine"
                visible: translate.theirPick !== ""
                width: parent.width
                icon: Qt.resolvedUrl("icons/pin.svg")
                text: TranslateLanguages.nativeName(translate.theirPick)
                      + L10n.text(" is saved. Other languages are still found and come back in ",
                                  " ကို သိမ်းထားပါတယ်။ တခြားဘာသာတွေကိုလည်း ရှာပေးပြီး ")
                      + TranslateLanguages.nativeName(translate.myLang)
                      + L10n.text(".", " သို့ ပြန်ပေးပါတယ်။", "translate screen, pinned language")
                actionLabel: L10n.text("Auto", "အလိုအလျောက်")
                action: () => translate.setAuto()
            }
            Rectangle {
                objectName: "translateVoiceOffHint"
                visible: !translate.voiceOn && translate.voiceEnabled && translate.turns.length === 0
                         && !translate.loading
                width: parent.width
                height: visible ? hint.implicitHeight + 20 : 0
                radius: 12
                color: AppTheme.translate.soft
                TintedIcon {
                    id: hintIcon
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    source: Qt.resolvedUrl("icons/speaker-off.svg")
                    color: AppTheme.translate.muted
                }
                Text {
                    id: hint
                    anchors.left: hintIcon.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: L10n.text("Voice is off: you read each translation. Turn it on above to hear every one",
                                    "အသံ ပိတ်ထားပါတယ်၊ ဘာသာပြန်တိုင်းကို ဖတ်ရပါမယ်။ အားလုံးကို ကြားချင်ရင် အပေါ်မှာ ဖွင့်ပါ")
                    color: AppTheme.translate.muted
                    font: AppTheme.font(13)
                }
            }
            TranslateVoiceBanner {
                visible: translate.voiceOn
                width: parent.width
                turnOff: () => translate.turnOffVoice()
            }
        }

        Item {
            id: main
            anchors.top: top.bottom
            anchors.topMargin: 8
            anchors.bottom: button.top
            anchors.bottomMargin: 8
            width: parent.width

            Spinner {
                objectName: "translateLoading"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: translate.loading
                running: visible && AppWindow.visible
                color: AppTheme.translate.accent
            }

            Column {
                id: empty
                objectName: "translateEmpty"
                visible: !translate.loading && !screen.showList
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 8
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56
                    radius: 16
                    color: AppTheme.translate.tealTile
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        source: Qt.resolvedUrl("icons/translate.svg")
                        color: AppTheme.translate.link
                    }
                }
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
                header: Item {
                    width: list.width
                    height: stamp.visible ? stamp.height + 10 : 0
                    Rectangle {
                        id: stamp
                        objectName: "translateSessionStamp"
                        visible: translate.sessionStamp !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: stampText.implicitWidth + 20
                        height: 26
                        radius: 13
                        color: AppTheme.translate.soft
                        Text {
                            id: stampText
                            anchors.centerIn: parent
                            text: translate.sessionStamp
                            color: AppTheme.translate.muted
                            font: AppTheme.font(12)
                        }
                    }
                }
                delegate: TranslateBubble {
                    required property var modelData
                    turn: modelData
                    listWidth: list.width
                    voiceOffered: translate.voiceOffered(modelData.toLang)
                    preparing: translate.preparingId === modelData.turnId
                    playing: translate.playingId === modelData.turnId
                    fixOffered: !translate.busy && !translate.holding
                    playAction: () => translate.play(modelData.turnId)
                    showAction: () => screen.showTurn(modelData)
                    fixAction: () => translate.fix(modelData.turnId)
                }
                footer: Column {
                    width: list.width
                    topPadding: 10
                    spacing: 10
                    ListeningBubble { visible: translate.holding }
                    TranslatingBubble { visible: translate.busy }
                    Text {
                        objectName: "translateContinueHint"
                        visible: translate.continues && translate.turns.length > 0
                        width: list.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: L10n.text("Hold a button to continue this conversation",
                                        "ဒီစကားဝိုင်းကို ဆက်ပြောဖို့ ခလုတ်ကို ဖိထားပါ")
                        color: AppTheme.translate.muted
                        font: AppTheme.font(13)
                    }
                }
            }
        }

        TranslateOneButton {
            id: button
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            holdState: translate.buttonState
            level: translate.level
            pressAction: () => translate.press()
            releaseAction: () => translate.release()
            cancelAction: () => translate.cancel()
        }
    }

    component BubbleFrame: Rectangle {
        width: list.width * 0.88
        x: (list.width - width) / 2
        radius: 18
        color: AppTheme.translate.tealTile
        border.width: 1
        border.color: AppTheme.translate.accent
    }

    component ListeningBubble: BubbleFrame {
        objectName: "translateListening"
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
                        objectName: "translateLevelBar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 4
                        radius: 2
                        height: translate.barHeight(modelData, level)
                        color: AppTheme.translate.accent
                        Behavior on height { enabled: !AppMotion.reduced; NumberAnimation { duration: 90 } }
                    }
                }
            }
            Text {
                objectName: "translateTimer"
                anchors.horizontalCenter: parent.horizontalCenter
                text: translate.timerText(held)
                color: translate.secondsLeft(held) > 0 ? AppTheme.translate.countdown : AppTheme.translate.ink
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
        height: visible ? 48 : 0
        Row {
            anchors.centerIn: parent
            spacing: 8
            Spinner {
                width: 18
                height: 18
                running: parent.visible && AppWindow.visible
                color: AppTheme.translate.accent
            }
            Text {
                text: L10n.text("Translating…", "ဘာသာပြန်နေတယ်…", "translate screen")
                color: AppTheme.translate.ink
                font: AppTheme.font(14)
            }
        }
    }
}
