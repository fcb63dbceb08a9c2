import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.Settings

// "/settings/app-lock": the lock switch and, while the lock is on, how long the app may stay away before it
// locks. Everything shown follows the app lock's state.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600

    objectName: "AppLockScreen"
    color: AppTheme.colors.pageBackground

    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings/data")
    }

    AppLockScreenState {
        id: pageState
        onNotice: (text) => AppToast.error(root, text)
    }

    SettingsAppBar {
        id: header
        objectName: "appLockAppBar"
        width: parent.width
        title: L10n.text("App lock", "အက်ပ် သော့ခတ်ခြင်း")
        onBack: root.leave()
    }

    Flickable {
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: card.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}

        SettingsCard {
            id: card
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            radius: 20

            Item {
                id: lockRow
                objectName: "appLockRow"
                width: parent.width
                implicitHeight: Math.max(72, lockTexts.implicitHeight + 28)
                activeFocusOnTab: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: lockTitle.text
                Accessible.description: explanation.text
                Accessible.checkable: true
                Accessible.checked: pageState.lockOn
                Accessible.onPressAction: lockRow.flip()
                Keys.onSpacePressed: lockRow.flip()
                Keys.onReturnPressed: lockRow.flip()

                function flip() {
                    if (pageState.switchEnabled)
                        pageState.toggle(!pageState.lockOn)
                }

                TapHandler { enabled: pageState.switchEnabled; onTapped: lockRow.flip() }
                Rectangle {
                    width: 40
                    height: 40
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    radius: 20
                    color: AppTheme.colors.surfaceContainerHighest
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        source: Qt.resolvedUrl("icons/lock.svg")
                        color: AppTheme.colors.accentText
                    }
                }
                Column {
                    id: lockTexts
                    anchors.left: parent.left
                    anchors.leftMargin: 70
                    anchors.right: lockSwitch.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        id: lockTitle
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: L10n.text("Lock Corvella", "Corvella ကို သော့ခတ်မယ်")
                        font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                        font.bold: true
                        color: AppTheme.colors.textPrimary
                    }
                    Text {
                        id: explanation
                        objectName: "appLockExplanation"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: pageState.explanation
                        font: AppTheme.bodySmall.font
                        color: AppTheme.colors.textSecondary
                        // Taller lines for Burmese script, as multiples of the font size.
                        lineHeightMode: Text.FixedHeight
                        lineHeight: Math.ceil(font.pixelSize * (L10n.hasMyanmar(text) ? 1.6 : 1.4))
                    }
                }
                Switch {
                    id: lockSwitch
                    objectName: "appLockSwitch"
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    checked: pageState.lockOn
                    enabled: pageState.switchEnabled
                    Accessible.name: lockTitle.text
                    onToggled: {
                        pageState.toggle(checked)
                        // The switch shows the lock's state: a change that was not made puts it back.
                        checked = Qt.binding(() => pageState.lockOn)
                    }
                }
            }

            Column {
                objectName: "appLockDelays"
                visible: pageState.lockOn
                width: parent.width
                bottomPadding: 12
                spacing: 8
                MoreDivider {}
                Text {
                    x: 20
                    width: parent.width - 40
                    topPadding: 4
                    text: L10n.text("Lock after", "ဘယ်လောက်ကြာရင် သော့ခတ်မလဲ")
                    font: AppTheme.labelLarge.font
                    color: AppTheme.colors.textSecondary
                    Accessible.role: Accessible.Heading
                }
                Repeater {
                    model: pageState.delayChoices
                    delegate: RetentionChoiceRow {
                        required property var modelData
                        objectName: "lockAfter_" + modelData.seconds
                        x: 16
                        width: parent.width - 32
                        label: modelData.label
                        selected: modelData.selected
                        tapAction: () => pageState.chooseDelay(modelData.seconds)
                    }
                }
            }
        }
    }
}
