import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// One conversation of the Ask AI list: its title, the scope chip with the time, the latest answer's line and
// the menu. A tap opens it; a long press or a right click opens the menu; a swipe to the left asks to delete
// it and always springs back (a deleted conversation leaves when the list is read again).
Item {
    id: card

    required property string sessionId
    required property string title
    required property string scopeLabel
    required property bool scopeAll
    required property string time
    required property string preview
    required property bool selected
    required property string accessibleLabel
    property var openAction: null
    property var renameAction: null
    property var deleteAction: null

    // How far a swipe must go before letting go asks to delete.
    readonly property real deleteDistance: 88

    objectName: "chatSessionCard"
    implicitHeight: face.height + 8
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.selected: selected
    Accessible.onPressAction: if (typeof card.openAction === "function") card.openAction()

    Rectangle {
        objectName: "chatSessionSwipeBackground"
        anchors.fill: face
        radius: face.radius
        visible: face.x < 0
        color: AppTheme.colors.error
        TintedIcon {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            sourceSize: Qt.size(22, 22)
            source: Qt.resolvedUrl("icons/delete-outline.svg")
            color: AppTheme.colors.onError
        }
    }

    Rectangle {
        id: face
        objectName: "chatSessionFace"
        width: card.width
        height: content.implicitHeight + 24
        radius: 14
        color: card.selected ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10)
                             : AppTheme.components.cardColor
        border.width: 1
        border.color: card.selected ? AppTheme.colors.primary : AppTheme.components.divider

        Behavior on x {
            enabled: !swipe.active
            NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
        }

        Column {
            id: content
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 6

            Item {
                width: parent.width
                height: Math.max(titleText.implicitHeight, menu.height)
                Text {
                    id: titleText
                    objectName: "chatSessionTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - menu.width - 4
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(Math.round(15 * AppTheme.textScale), Font.DemiBold)
                }
                ChatSessionMenuButton {
                    id: menu
                    objectName: "chatSessionCardMenu"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    showNewChat: false
                    onSelected: action => {
                        if (action === "rename" && typeof card.renameAction === "function")
                            card.renameAction()
                        else if (action === "delete" && typeof card.deleteAction === "function")
                            card.deleteAction()
                    }
                }
            }
            Item {
                width: parent.width
                height: scopeChip.height
                Rectangle {
                    id: scopeChip
                    // Leaves room for the time; a long note name is cut.
                    readonly property real widest: parent.width - timeText.implicitWidth - 12
                    objectName: "chatSessionScope"
                    width: scopeRow.implicitWidth + 16
                    height: Math.max(24, scopeText.implicitHeight + 6)
                    radius: height / 2
                    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10)
                    Row {
                        id: scopeRow
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 13
                            height: 13
                            sourceSize: Qt.size(13, 13)
                            source: Qt.resolvedUrl(card.scopeAll ? "icons/sparkle.svg" : "icons/document.svg")
                            color: AppTheme.colors.primary
                        }
                        Text {
                            id: scopeText
                            width: Math.min(implicitWidth, scopeChip.widest - 16 - 17)
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.scopeLabel
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppTheme.colors.primary
                            font.pixelSize: Math.round(12 * AppTheme.textScale)
                        }
                    }
                }
                Text {
                    id: timeText
                    objectName: "chatSessionTime"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.time
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                }
            }
            Text {
                objectName: "chatSessionPreview"
                width: parent.width
                visible: card.preview !== ""
                text: card.preview
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.colors.textSecondary
                font.pixelSize: Math.round(13 * AppTheme.textScale)
            }
        }

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: if (typeof card.openAction === "function") card.openAction()
            onLongPressed: menu.openMenu()
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: menu.openMenu()
        }
        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            property real startX: 0
            onActiveChanged: {
                if (active)
                    return
                const asked = face.x <= -card.deleteDistance
                // Always back in place: the list drops the card once the conversation is gone.
                face.x = 0
                if (asked && typeof card.deleteAction === "function")
                    card.deleteAction()
            }
            onTranslationChanged: if (active) face.x = Math.min(0, translation.x)
        }
    }
}
