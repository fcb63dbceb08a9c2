import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Auth

// The e-mail sheet over the login screen: an address and "Email me a code". Tapping outside or Escape
// dismisses it.
Item {
    id: root
    objectName: "emailSheet"

    property EmailSheetModel sheet
    readonly property bool centred: width >= 600
    readonly property color teal: AppTheme.colors.formAccent
    readonly property color errorColor: AppTheme.colors.errorText

    Rectangle {
        anchors.fill: parent
        color: AppTheme.components.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: if (root.sheet) root.sheet.dismiss()
        }
    }

    Rectangle {
        id: card
        width: root.centred ? Math.min(560, root.width - 48) : root.width
        x: (root.width - width) / 2
        y: root.centred ? Math.max(24, (root.height - height) / 2) : root.height - height
        height: content.implicitHeight + 48
        radius: 24
        color: AppTheme.colors.surface
        // Taps on the card stay on the card.
        MouseArea { anchors.fill: parent }

        Rectangle {
            // Square bottom corners when the sheet rests on the bottom edge.
            visible: !root.centred
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        Column {
            id: content
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 44
                    height: 44
                    radius: 22
                    color: Qt.rgba(root.teal.r, root.teal.g, root.teal.b, 0.14)
                    WelcomeIcon {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        name: "mail"
                        color: root.teal
                    }
                }
                Column {
                    width: parent.width - 56
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        text: L10n.text("Continue with email", "အီးမေးလ်နဲ့ ဆက်သွားမယ်")
                        color: AppTheme.colors.textPrimary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                    }
                    Text {
                        width: parent.width
                        text: L10n.text("We'll send a 6-digit code. No password.",
                                        "ဂဏန်း ၆ လုံး ကုဒ် ပို့ပေးပါမယ်။ စကားဝှက် မလိုပါ။")
                        color: AppTheme.colors.textSecondary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 6
                Rectangle {
                    width: parent.width
                    height: 52
                    radius: 12
                    color: AppTheme.components.fieldFill
                    border.width: field.activeFocus || validationText.visible ? 2 : 1
                    border.color: validationText.visible ? root.errorColor
                                                         : (field.activeFocus ? root.teal : AppTheme.colors.outline)
                    WelcomeIcon {
                        id: fieldIcon
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        name: "mail"
                        color: AppTheme.colors.textSecondary
                    }
                    TextInput {
                        id: field
                        objectName: "login-email-field"
                        anchors.left: fieldIcon.right
                        anchors.leftMargin: 10
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.sheet ? root.sheet.text : ""
                        color: AppTheme.colors.textPrimary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 16
                        clip: true
                        focus: true
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        Accessible.name: L10n.text("Email", "အီးမေးလ်")
                        onTextEdited: if (root.sheet) root.sheet.text = text
                        onAccepted: if (root.sheet) root.sheet.send()
                        Component.onCompleted: forceActiveFocus()

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: field.text === ""
                            text: L10n.text("Email", "အီးမေးလ်")
                            color: AppTheme.components.fieldHint
                            font: field.font
                        }
                    }
                }
                Text {
                    id: validationText
                    objectName: "login-email-validation"
                    visible: text !== ""
                    width: parent.width
                    text: root.sheet ? root.sheet.validation : ""
                    color: root.errorColor
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }

            PillButton {
                objectName: "login-send-code"
                width: parent.width
                height: 52
                text: L10n.text("Email me a code", "ကုဒ် ပို့ပေးပါ")
                busy: root.sheet ? root.sheet.sending : false
                pressAction: root.sheet && !root.sheet.sending ? () => root.sheet.send() : null
            }

            AuthInlineError {
                objectName: "login-email-error"
                width: parent.width
                visible: root.sheet ? root.sheet.error !== "" : false
                message: root.sheet ? root.sheet.error : ""
            }
        }
    }

    Keys.onEscapePressed: if (root.sheet) root.sheet.dismiss()
}
