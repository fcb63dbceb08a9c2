import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.WindowVisibility

// "New conversation": the whole library or ticked notes. From the bottom it opens at 70 % of the window and
// its grip drags it between 40 and 95 %. The start button closes the sheet with the choice ({scope, noteIds}
// in the order ticked); the caller then opens the conversation.
Item {
    id: root

    readonly property alias state: choice
    readonly property real windowHeight: Window.window ? Window.window.height : 800
    property real fraction: 0.7

    objectName: "newChatSheet"
    implicitWidth: 560
    implicitHeight: Math.round(windowHeight * fraction)

    NewChatSheetState {
        id: choice
        context: root
    }

    function start() {
        if (!choice.canStart)
            return
        // A copy: the ids outlive the sheet, which goes as it closes.
        ModalSheets.close(root, { scope: choice.scope, noteIds: Array.from(choice.selectedIds) })
    }

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.components.sheetBackground
    }

    Column {
        id: top
        x: 20
        width: parent.width - 40
        spacing: 12
        topPadding: 6

        SheetGrip {
            id: grip
            anchors.horizontalCenter: parent.horizontalCenter
            SheetHandle {}
            DragHandler {
                target: null
                xAxis.enabled: false
                property real startFraction: 0.7
                onActiveChanged: {
                    if (active) {
                        startFraction = root.fraction
                        return
                    }
                    // Settles at the nearest of the three heights.
                    const stops = [0.4, 0.7, 0.95]
                    let best = stops[0]
                    for (const stop of stops)
                        if (Math.abs(stop - root.fraction) < Math.abs(best - root.fraction))
                            best = stop
                    root.fraction = best
                }
                onTranslationChanged: if (active)
                    root.fraction = Math.max(0.4, Math.min(0.95, startFraction - translation.y / root.windowHeight))
            }
        }
        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, close.height)
            Column {
                id: heading
                width: parent.width - close.width - 8
                spacing: 2
                Text {
                    width: parent.width
                    text: L10n.text("New conversation", "စကားဝိုင်း အသစ်")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(Math.round(18 * AppTheme.textScale), Font.Bold)
                }
                Text {
                    width: parent.width
                    text: L10n.text("Choose what your AI can see", "AI က ဘာတွေ မြင်ရမလဲ ရွေးပါ")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                }
            }
            AppBarIcon {
                id: close
                objectName: "newChatClose"
                anchors.right: parent.right
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Close", "ပိတ်မယ်", "new chat sheet")
                tapAction: () => ModalSheets.close(root, null)
            }
        }
        Row {
            id: scopeSwitch
            width: parent.width
            spacing: 6
            Repeater {
                model: [
                    { scope: "all", icon: "icons/sparkle.svg", label: L10n.text("All notes", "မှတ်စုအားလုံး") },
                    { scope: "selected", icon: "icons/checklist.svg", label: L10n.text("Select notes", "မှတ်စုတွေ ရွေးမယ်") }
                ]
                Rectangle {
                    required property var modelData
                    readonly property bool chosen: choice.scope === modelData.scope
                    objectName: "newChatScope_" + modelData.scope
                    width: (scopeSwitch.width - scopeSwitch.spacing) / 2
                    height: Math.max(44, segmentLabel.implicitHeight + 18)
                    radius: 12
                    color: chosen ? AppTheme.components.cardColor : "transparent"
                    border.width: chosen ? 1 : 0
                    border.color: AppTheme.components.divider
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.selected: chosen
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            sourceSize: Qt.size(16, 16)
                            source: Qt.resolvedUrl(modelData.icon)
                            color: chosen ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                        }
                        Text {
                            id: segmentLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            color: chosen ? AppTheme.colors.onSurface : AppTheme.colors.textSecondary
                            font: AppTheme.font(Math.round(14 * AppTheme.textScale), chosen ? Font.DemiBold : Font.Normal)
                        }
                    }
                    TapHandler { onTapped: choice.scope = modelData.scope }
                }
            }
        }
    }

    Item {
        id: body
        x: 20
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: startButton.top
        anchors.bottomMargin: 12
        width: parent.width - 40

        Rectangle {
            objectName: "newChatHint"
            visible: choice.scope === "all"
            width: parent.width
            height: hint.implicitHeight + 28
            radius: 14
            color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
            Column {
                id: hint
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 6
                Row {
                    spacing: 8
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        sourceSize: Qt.size(18, 18)
                        source: Qt.resolvedUrl("icons/sparkle.svg")
                        color: AppTheme.colors.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("AI searches your entire library", "AI က သင့်မှတ်စုအားလုံးထဲမှာ ရှာပါတယ်")
                        textFormat: Text.PlainText
                        color: AppTheme.colors.onSurface
                        font: AppTheme.font(Math.round(14 * AppTheme.textScale), Font.DemiBold)
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: L10n.text("Ask about anything you've written. The AI finds the most relevant notes automatically. Best for open-ended questions across topics.",
                                    "သင်ရေးထားသမျှ ဘာမဆို မေးပါ။ AI က အသက်ဆိုင်ဆုံး မှတ်စုတွေကို အလိုအလျောက် ရှာပေးပါတယ်။ အကြောင်းအရာ အမျိုးမျိုးကို ဖြတ်ပြီး မေးတဲ့ မေးခွန်းတွေအတွက် အကောင်းဆုံးပါ။")
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
                }
            }
        }

        NewChatNotePicker {
            anchors.fill: parent
            visible: choice.scope === "selected"
            choice: choice
        }
    }

    PillButton {
        id: startButton
        objectName: "newChatStart"
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: parent.width - 40
        enabled: choice.canStart
        text: choice.startLabel + "  →"
        kind: PillStyle.Primary
        pressAction: () => root.start()
    }
}
