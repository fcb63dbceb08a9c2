import QtQuick

// The card that counts down to the stop of a recording whose call ended.
MeetingCardFrame {
    id: view

    property string app: "Zoom"
    property string stopText: "Stop now"
    property string keepText: "Keep recording"

    // "stop" or "keep".
    signal chosen(string choice)

    minimumHeight: 110
    title: "Meeting ended in " + app
    body: "Stopping the recording in 15 s"

    actions: [
        Row {
            spacing: 8

            MeetingCardButton {
                objectName: "stopButton"
                primary: true
                text: view.stopText
                color: view.look.brand
                textColor: view.look.onBrand
                onClicked: view.chosen("stop")
            }

            MeetingCardButton {
                objectName: "keepButton"
                text: view.keepText
                color: view.look.plainButton
                textColor: view.look.plainButtonText
                onClicked: view.chosen("keep")
            }
        }
    ]
}
