import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// The two sign-in pills, the error line under them and the legal line, for one login screen model.
Column {
    id: root

    required property LoginScreenModel model
    property real pillHeight: 50

    spacing: 0

    SignInPill {
        objectName: "login-google"
        visible: root.model.googleAvailable
        width: root.width
        pillHeight: root.pillHeight
        pillStyle: "google"
        iconName: "google"
        text: L10n.text("Continue with Google", "Gmail နဲ့ ဆက်သွားမယ်")
        busy: root.model.pending === LoginScreenModel.Google
        pressAction: root.model.signInRunning ? null : () => root.model.continueWithGoogle()
    }
    Item {
        visible: root.model.googleAvailable
        width: 1
        height: 9
    }
    SignInPill {
        objectName: "login-email-toggle"
        width: root.width
        pillHeight: root.pillHeight
        pillStyle: "secondary"
        iconName: "mail"
        text: L10n.text("Continue with email", "အီးမေးလ်နဲ့ ဆက်သွားမယ်")
        busy: root.model.pending === LoginScreenModel.Email
        pressAction: root.model.signInRunning ? null : () => root.model.openEmailSheet()
    }
    Item {
        visible: root.model.error !== ""
        width: 1
        height: 10
    }
    AuthInlineError {
        objectName: "loginError"
        visible: root.model.error !== ""
        width: root.width
        message: root.model.error
    }
    Item {
        width: 1
        height: 12
    }
    LegalLine {
        objectName: "legalLine"
        width: root.width
        pieces: root.model.legalPieces(L10n.languageCode, root.model.webBaseUrl)
        openAction: address => root.model.openLegal(address)
    }
}
