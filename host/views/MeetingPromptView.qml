import QtQuick

// The card that offers to record a call that just started in another application.
MeetingCardFrame {
    id: view

    property string app: "Zoom"
    property string recordText: "Record"
    property string notNowText: "Not now"
    property string dontAskText: "Don't ask for " + app

    // "record", "notNow" or "dontAsk".
    signal chosen(string choice)

    minimumHeight: 120
    title: "Meeting started in " + app
    body: "Record it with Corvella? Nobody else sees a bot join."

    actions: [
        Row {
            spacing: 8

            MeetingCardButton {
                objectName: "recordButton"
                primary: true
                text: view.recordText
                color: view.look.brand
                textColor: view.look.onBrand
                onClicked: view.chosen("record")
            }

            MeetingCardButton {
                objectName: "notNowButton"
                text: view.notNowText
                color: view.look.plainButton
                textColor: view.look.plainButtonText
                onClicked: view.chosen("notNow")
            }
        },

        Text {
            objectName: "dontAskLink"
            width: Math.min(implicitWidth, parent.width)
            text: view.dontAskText
            color: view.look.secondary
            font.pixelSize: 11
            font.underline: true
            wrapMode: Text.Wrap

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: view.chosen("dontAsk")
            }
        }
    ]
}
