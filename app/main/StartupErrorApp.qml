import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Main

// Replaces the whole app when start-up fails. English only, no buttons.
ApplicationWindow {
    id: window
    objectName: "StartupErrorApp"
    required property string errorText
    required property string stackTrace
    title: "Corvella"
    width: 900
    height: 700
    visible: true
    color: StartupErrorLook.background()

    ScrollView {
        anchors.fill: parent
        anchors.margins: 24
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 12

            Text {
                objectName: "heading"
                text: "Corvella couldn't start"
                color: "white"
                font.pixelSize: 22
                font.weight: Font.DemiBold
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                text: "Something went wrong during startup. The error is shown below so you can share it with support."
                color: StartupErrorLook.explanation()
                font.pixelSize: 14
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: details.implicitHeight + 24
                radius: 8
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.15)
                border.width: 1

                TextEdit {
                    id: details
                    objectName: "details"
                    anchors.fill: parent
                    anchors.margins: 12
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.WrapAnywhere
                    color: StartupErrorLook.details()
                    font.family: "monospace"
                    font.pixelSize: 12
                    text: window.errorText + "\n\n" + window.stackTrace
                }
            }
        }
    }
}
