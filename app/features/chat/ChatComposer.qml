import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// The input bar where a person asks the assistant. Input mode: a field of 1 to 10 lines where Return sends
// (unless busy) and Shift+Return breaks the line, then the send button, which stops the answer while one
// streams; an optional tools row above and, without one, the suggestions button inside the field. Tap mode:
// a look-alike whose whole bar is one button named by the hint. The composer keeps no state of its own.
Rectangle {
    id: composer

    property string hint
    property bool busy: false
    property bool streaming: false
    property bool tapToOpen: false
    property bool fieldEnabled: true
    property real maxWidth: 0
    property bool topBorder: false
    property real bottomInset: 0
    property string sendTooltip: L10n.text("Send", "ပို့ပါ", "chat composer")
    property string stopTooltip: L10n.text("Stop", "ရပ်ရန်", "chat composer")
    // Shown above the input row, and inside the field at its end; either may be null.
    property Item toolsRow: null
    property Item suggestionsButton: null
    // Shown to the left of the bar.
    property Item leading: null
    // Receives a spoken question; with it (or in tap mode) the microphone is offered while the field is on.
    property var voiceText: null

    readonly property alias text: input.text
    readonly property alias field: input
    readonly property bool sendActive: ChatViews.sendButtonActive(true, streaming, tapToOpen, fieldEnabled, input.text, busy)

    signal sendRequested()
    signal stopRequested()
    signal tapped()

    function clear() { input.clear() }

    objectName: "chatComposer"
    color: AppTheme.colors.pageBackground
    implicitHeight: column.implicitHeight + 20 + bottomInset

    // The caller's views move into their places, on creation as on every change.
    function adoptViews() {
        if (toolsRow) {
            toolsRow.parent = toolsHolder
            toolsRow.width = Qt.binding(() => toolsHolder.width)
        }
        if (suggestionsButton) {
            suggestionsButton.parent = trailingHolder
            suggestionsButton.anchors.verticalCenter = trailingHolder.verticalCenter
        }
        if (leading) {
            leading.parent = leadingHolder
            leading.anchors.bottom = leadingHolder.bottom
        }
    }
    onToolsRowChanged: adoptViews()
    onSuggestionsButtonChanged: adoptViews()
    onLeadingChanged: adoptViews()
    Component.onCompleted: adoptViews()

    Rectangle {
        visible: composer.topBorder
        width: parent.width
        height: 1
        color: AppTheme.components.divider
    }

    readonly property real contentWidth: maxWidth > 0 ? Math.min(width, maxWidth) : width

    Item {
        id: leadingHolder
        x: Math.max(0, (composer.width - composer.contentWidth) / 2) + 12
        y: 10
        width: composer.leading ? composer.leading.width + 8 : 0
        height: column.height
    }

    Column {
        id: column
        x: leadingHolder.x + leadingHolder.width
        y: 10
        width: composer.contentWidth - 24 - leadingHolder.width
        spacing: 6

        Item {
            id: toolsHolder
            width: parent.width
            // Not by the row's own visibility, which follows this holder's.
            height: composer.toolsRow ? composer.toolsRow.implicitHeight : 0
        }

        Rectangle {
            id: fieldFrame
            width: parent.width
            readonly property int maxLines: composer.tapToOpen ? 2 : 10
            readonly property real lineHeight: input.font.pixelSize * 1.4
            height: Math.min(Math.max(input.contentHeight, lineHeight), lineHeight * maxLines) + input.topPadding + input.bottomPadding
            radius: 22
            color: AppTheme.components.fieldFill
            border.width: 1
            border.color: input.activeFocus ? AppTheme.colors.primary : AppTheme.components.fieldBorder

            Flickable {
                id: flick
                x: 16
                width: parent.width - 16 - trailingHolder.width - mic.width - action.width - 12
                height: parent.height
                contentWidth: width
                contentHeight: input.height
                clip: true
                interactive: !composer.tapToOpen
                function keepCaretVisible(caret) {
                    if (caret.y < contentY)
                        contentY = caret.y
                    else if (caret.y + caret.height > contentY + height)
                        contentY = caret.y + caret.height - height
                }
                TextArea {
                    id: input
                    objectName: "chatComposerInput"
                    width: flick.width
                    height: Math.max(implicitHeight, flick.height)
                    enabled: composer.fieldEnabled
                    readOnly: composer.tapToOpen
                    wrapMode: TextEdit.Wrap
                    placeholderText: composer.hint
                    placeholderTextColor: AppTheme.components.fieldHint
                    color: AppTheme.colors.onSurface
                    font.pixelSize: Math.round(15 * AppTheme.textScale)
                    background: null
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 11
                    bottomPadding: 11
                    onCursorRectangleChanged: flick.keepCaretVisible(cursorRectangle)
                    function returnKey(event) {
                        if (event.modifiers & Qt.ShiftModifier) {
                            event.accepted = false
                            return
                        }
                        if (!composer.busy && !composer.tapToOpen)
                            composer.sendRequested()
                    }
                    Keys.onReturnPressed: event => returnKey(event)
                    Keys.onEnterPressed: event => returnKey(event)
                }
            }

            Item {
                id: trailingHolder
                anchors.right: mic.left
                anchors.verticalCenter: parent.verticalCenter
                width: composer.suggestionsButton && !composer.tapToOpen ? composer.suggestionsButton.width : 0
                height: parent.height
                visible: !composer.tapToOpen
            }

            ChatMicButton {
                id: mic
                anchors.right: action.left
                anchors.bottom: action.bottom
                visible: composer.fieldEnabled && (composer.tapToOpen || typeof composer.voiceText === "function")
                         && mic.voiceOffered
                inert: composer.tapToOpen
                transcriptAction: text => composer.voiceText(text)
            }

            AppBarIcon {
                id: action
                objectName: composer.streaming ? "chatStopButton" : "chatSendButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Math.max(1, (Math.min(parent.height, 44) - height) / 2)
                enabled: composer.sendActive && !composer.tapToOpen
                color: composer.sendActive ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                opacity: composer.sendActive || composer.tapToOpen ? 1 : 0.5
                Behavior on color { ColorAnimation { duration: 150 } }
                iconSource: Qt.resolvedUrl(composer.streaming ? "icons/stop.svg" : "icons/arrow-up.svg")
                tooltip: composer.tapToOpen ? "" : (composer.streaming ? composer.stopTooltip : composer.sendTooltip)
                tapAction: () => composer.streaming ? composer.stopRequested() : composer.sendRequested()
            }
        }
    }

    // Tap mode: one button over the whole bar, named by the hint; nothing inside reacts or is announced.
    MouseArea {
        id: tapArea
        objectName: "chatComposerTapTarget"
        anchors.fill: parent
        visible: composer.tapToOpen
        cursorShape: Qt.PointingHandCursor
        activeFocusOnTab: composer.tapToOpen
        Accessible.role: Accessible.Button
        Accessible.name: composer.hint
        Accessible.onPressAction: composer.tapped()
        Keys.onReturnPressed: composer.tapped()
        Keys.onSpacePressed: composer.tapped()
        onClicked: composer.tapped()
    }
}
