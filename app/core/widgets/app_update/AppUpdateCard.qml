import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.WindowVisibility

// The sidebar's quiet word about an update: offered, downloading, ready or asked for, with the button that
// starts it and the way to what is new. Takes no space while there is nothing to offer.
Item {
    id: card
    property real leftPadding: 10
    property real rightPadding: 10
    property real bottomPadding: 8
    property AppUpdateViewsModel model: AppUpdateViewsModel { language: L10n.languageCode }

    readonly property color tone: model.urgent ? AppUpdateLook.urgent : AppUpdateLook.calm
    visible: model.offered
    // The face's own width, which its loader (given the card's width) does not pass on.
    implicitWidth: visible ? 200 + leftPadding + rightPadding : 0
    implicitHeight: visible ? box.implicitHeight + bottomPadding : 0

    WhatsNewRoute { id: whatsNew; context: card }

    // The card's face is made only while there is an update to offer: most starts have none to show.
    Loader {
        id: box
        active: card.model.offered
        x: card.leftPadding
        width: card.width - card.leftPadding - card.rightPadding
        sourceComponent: face
    }

    Component {
        id: face
        Rectangle {
            objectName: "appUpdateCard"
            implicitWidth: 200
            implicitHeight: content.implicitHeight + 24
            height: implicitHeight
            radius: 12
            color: Qt.alpha(card.tone, AppTheme.dark ? 0.13 : 0.10)
            border.color: Qt.alpha(card.tone, AppTheme.dark ? 0.40 : 0.35)
            border.width: 1

            ColumnLayout {
                id: content
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 9
                    UpdateAppIcon {
                        Layout.alignment: Qt.AlignTop
                        size: 28
                        badge: card.model.badge
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "appUpdateCardTitle"
                            Layout.fillWidth: true
                            text: card.model.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            color: AppTheme.colors.onSurface
                            font.family: AppTheme.bodyMedium.font.family
                            font.pixelSize: Math.round(14 * AppTheme.textScale)
                            font.weight: Font.Bold
                            lineHeight: L10n.hasMyanmar(text) ? 1.3 : 1.0
                        }
                        Text {
                            objectName: "appUpdateCardLine"
                            Layout.fillWidth: true
                            text: card.model.secondLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            color: AppTheme.colors.textSupporting
                            font.family: AppTheme.bodySmall.font.family
                            font.pixelSize: Math.round(12 * AppTheme.textScale)
                            lineHeight: L10n.hasMyanmar(text) ? 1.3 : 1.0
                        }
                        ProgressBar {
                            objectName: "appUpdateCardProgress"
                            visible: card.model.showProgress
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            indeterminate: true
                            background: Rectangle { implicitHeight: 4; radius: 2; color: Qt.alpha(AppUpdateLook.calm, 0.2) }
                            contentItem: Item {
                                implicitHeight: 4
                                clip: true
                                Rectangle {
                                    id: runner
                                    width: parent.width * 0.35
                                    height: 4
                                    radius: 2
                                    color: AppUpdateLook.calm
                                    XAnimator on x {
                                        from: -runner.width
                                        to: runner.parent.width
                                        duration: 1200
                                        loops: Animation.Infinite
                                        running: card.model.showProgress && card.visible && !AppMotion.reduced && AppWindow.visible
                                    }
                                }
                            }
                        }
                    }
                }
                Flow {
                    visible: card.model.buttonText !== "" || card.model.showLink
                    Layout.fillWidth: true
                    Layout.leftMargin: 37
                    spacing: 12
                    Rectangle {
                        objectName: "appUpdateCardButton"
                        visible: card.model.buttonText !== ""
                        height: Math.max(28, buttonLabel.implicitHeight + 8)
                        width: buttonLabel.implicitWidth + 24
                        radius: height / 2
                        color: buttonTap.pressed ? Qt.darker(AppUpdateLook.teal, 1.12) : AppUpdateLook.teal
                        activeFocusOnTab: true
                        border.width: activeFocus ? 2 : 0
                        border.color: AppTheme.colors.onSurface
                        Accessible.role: Accessible.Button
                        Accessible.name: buttonLabel.text
                        Accessible.onPressAction: card.model.startUpdate()
                        Keys.onSpacePressed: card.model.startUpdate()
                        Keys.onReturnPressed: card.model.startUpdate()
                        Text {
                            id: buttonLabel
                            anchors.centerIn: parent
                            text: card.model.buttonText
                            textFormat: Text.PlainText
                            color: AppUpdateLook.onTeal
                            font.family: AppTheme.labelLarge.font.family
                            font.pixelSize: Math.round(12 * AppTheme.textScale)
                            font.weight: Font.Bold
                        }
                        TapHandler { id: buttonTap; onTapped: card.model.startUpdate() }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                    Text {
                        objectName: "appUpdateCardWhatsNew"
                        visible: card.model.showLink
                        height: 28
                        verticalAlignment: Text.AlignVCenter
                        text: L10n.text("What’s new", "ဘာတွေ အသစ်လဲ") + " ›"
                        textFormat: Text.PlainText
                        color: AppUpdateLook.linkColour(AppTheme.dark)
                        font.family: AppTheme.bodySmall.font.family
                        font.pixelSize: Math.round(12 * AppTheme.textScale)
                        font.weight: Font.Bold
                        Accessible.role: Accessible.Link
                        Accessible.name: text
                        Accessible.onPressAction: whatsNew.open()
                        TapHandler { onTapped: whatsNew.open() }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
    }
}
