import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The least a first screen shows: an icon, a title, two lines of text and a button, in a Material window of
// the app's size.
ApplicationWindow {
    width: 1200
    height: 800
    visible: true

    Column {
        anchors.centerIn: parent
        spacing: 12

        Image {
            source: "images/app_icon.svg"
            sourceSize.width: 52
            sourceSize.height: 52
        }
        Text {
            text: "Welcome back"
            font.pixelSize: 28
            font.bold: true
        }
        Text {
            text: "Sign in to keep your notes in sync"
            font.pixelSize: 15
        }
        Text {
            text: "Your notes, wherever you are"
            font.pixelSize: 15
            font.italic: true
        }
        Button {
            text: "Continue with e-mail"
        }
    }
}
