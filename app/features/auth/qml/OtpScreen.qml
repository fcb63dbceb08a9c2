import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Auth

// The code screen: six digits, the check, a new code after 60 s and the way back to change the address.
Rectangle {
    id: screen
    objectName: "OtpScreen"

    property string email: ""
    readonly property alias model: otpModel
    readonly property bool expanded: width >= 905
    readonly property color teal: AppTheme.colors.formAccent

    color: AppTheme.colors.pageBackground

    OtpScreenModel {
        id: otpModel
        email: screen.email
        onFocusRequested: boxes.focusField()
        onNotice: text => snack.show(text)
    }

    Keys.onEscapePressed: otpModel.leave()
    Keys.onBackPressed: otpModel.leave()

    Row {
        anchors.fill: parent

        Item {
            id: panel
            visible: screen.expanded
            width: visible ? Math.max(420, Math.min(680, screen.width * 0.52)) : 0
            height: parent.height

            Rectangle {
                anchors.fill: parent
                anchors.margins: 16
                radius: 24
                color: AppTheme.components.brandPanel

                WelcomeBrandRow {
                    x: 28
                    y: 24
                    size: 34
                }
                WelcomeProof {
                    width: Math.min(520, parent.width - 64)
                    anchors.centerIn: parent
                    feature: 0
                    proofScale: 1.2
                    dense: false
                    continuing: true
                }
            }
        }

        Flickable {
            id: scroll
            width: parent.width - panel.width
            height: parent.height
            contentHeight: Math.max(height, column.height + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: Math.min(420, scroll.width - 48)
                x: (scroll.width - width) / 2
                y: Math.max(24, (scroll.height - height) / 2 - 24)
                spacing: 16

                Item {
                    width: parent.width
                    height: 40
                    Rectangle {
                        id: back
                        objectName: "otp-back"
                        width: 40
                        height: 40
                        radius: 20
                        color: backArea.containsMouse ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent"
                        Accessible.role: Accessible.Button
                        Accessible.name: L10n.text("Back", "နောက်သို့")
                        Text {
                            anchors.centerIn: parent
                            text: "←"
                            font.pixelSize: 22
                            color: AppTheme.colors.textPrimary
                        }
                        MouseArea {
                            id: backArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: otpModel.leave()
                        }
                    }
                }

                Rectangle {
                    width: 56
                    height: 56
                    radius: 28
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Qt.rgba(screen.teal.r, screen.teal.g, screen.teal.b, 0.14)
                    WelcomeIcon {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        name: "mail"
                        color: screen.teal
                    }
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("Check your email", "အီးမေးလ်ကို စစ်ပါ")
                    color: AppTheme.colors.textPrimary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 22
                    font.bold: true
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.readingBodyLineHeight(text)
                }

                Column {
                    width: parent.width
                    spacing: 4
                    Text {
                        id: sentTo
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.text("We sent a 6-digit code to", "ဂဏန်း 6 လုံးကုဒ်ကို အောက်ပါအီးမေးလ်ဆီ ပို့ထားပါတယ်")
                        color: AppTheme.colors.textSecondary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.readingBodyLineHeight(text)
                    }
                    Item {
                        width: parent.width
                        height: addressGrid.height
                        Grid {
                            id: addressGrid
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: addressText.implicitWidth + changeText.implicitWidth + columnSpacing <= column.width ? 2 : 1
                            columnSpacing: 8
                            rowSpacing: 4
                            horizontalItemAlignment: Grid.AlignHCenter
                            Text {
                                id: addressText
                                text: otpModel.email
                                textFormat: Text.PlainText
                                color: AppTheme.colors.textPrimary
                                font.family: AppTheme.fontFamilies[0]
                                font.pixelSize: 15
                                font.bold: true
                                elide: Text.ElideMiddle
                                width: Math.min(implicitWidth, column.width)
                            }
                            Text {
                                id: changeText
                                objectName: "otp-change-email"
                                text: L10n.text("Change", "ပြောင်းမယ်")
                                color: screen.teal
                                font.family: AppTheme.fontFamilies[0]
                                font.pixelSize: 15
                                font.underline: true
                                Accessible.role: Accessible.Link
                                Accessible.name: text
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: otpModel.leave()
                                }
                            }
                        }
                    }
                }

                CodeBoxes {
                    id: boxes
                    width: parent.width
                    code: otpModel.code
                    busy: otpModel.verifying
                    hasError: otpModel.error !== ""
                    onChangedAction: text => otpModel.setCode(text)
                    onSubmittedAction: () => otpModel.verify()
                }

                AuthInlineError {
                    objectName: "otp-error"
                    width: parent.width
                    visible: otpModel.error !== ""
                    message: otpModel.error
                }

                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.text("The code works for 10 minutes. Not there? Check Spam or Promotions.",
                                    "ကုဒ်ကို ၁၀ မိနစ်အတွင်း သုံးပါ။ မတွေ့ရင် Spam (သို့) Promotions ထဲမှာ ကြည့်ပါ။")
                    color: AppTheme.colors.textSecondary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: L10n.lineHeight(LineSpacing.FormHint, text)
                }

                PillButton {
                    objectName: "otp-verify"
                    width: parent.width
                    height: 52
                    text: otpModel.verifyLabel
                    busy: otpModel.verifying
                    pressAction: otpModel.canVerify ? () => otpModel.verify() : null
                }

                PillButton {
                    objectName: "otp-open-gmail"
                    visible: otpModel.gmail
                    width: parent.width
                    height: 52
                    kind: PillStyle.Outline
                    text: L10n.text("Open Gmail", "Gmail ဖွင့်မယ်")
                    pressAction: () => otpModel.openGmail()
                }

                Item {
                    width: parent.width
                    height: resendGrid.height
                    Grid {
                        id: resendGrid
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: didnt.implicitWidth + resendText.implicitWidth + columnSpacing <= column.width ? 2 : 1
                        columnSpacing: 6
                        horizontalItemAlignment: Grid.AlignHCenter
                        Text {
                            id: didnt
                            text: L10n.text("Didn't receive the code?", "ကုဒ် မရသေးဘူးလား။")
                            color: AppTheme.colors.textSecondary
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 14
                            topPadding: 6
                            bottomPadding: 6
                        }
                        Text {
                            id: resendText
                            objectName: "otp-resend"
                            readonly property bool canTap: otpModel.canResend
                            text: otpModel.resendLabel
                            color: canTap ? screen.teal : AppTheme.colors.textSecondary
                            font.family: AppTheme.fontFamilies[0]
                            font.pixelSize: 14
                            font.bold: canTap
                            topPadding: 6
                            bottomPadding: 6
                            Accessible.role: Accessible.Button
                            Accessible.name: text
                            MouseArea {
                                anchors.fill: parent
                                enabled: resendText.canTap
                                cursorShape: resendText.canTap ? Qt.PointingHandCursor : Qt.ArrowCursor
                                onClicked: otpModel.resend()
                            }
                        }
                    }
                }
            }
        }
    }

    // A short message at the bottom that goes away by itself.
    Rectangle {
        id: snack
        objectName: "otp-snack"
        property string message: ""
        function show(text) {
            message = text
            visible = true
            hideTimer.restart()
        }
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(parent.width - 32, snackText.implicitWidth + 32)
        height: snackText.implicitHeight + 24
        radius: 10
        color: AppTheme.colors.inverseSurface
        Text {
            id: snackText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, screen.width - 64)
            text: snack.message
            wrapMode: Text.Wrap
            color: AppTheme.colors.onInverseSurface
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 14
        }
        Timer {
            id: hideTimer
            interval: 4000
            onTriggered: snack.visible = false
        }
    }
}
