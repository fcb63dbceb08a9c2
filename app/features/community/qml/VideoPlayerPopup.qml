import QtQuick
import QtQuick.Controls
import Corvella.NetworkImages

// The full-screen player of a stored video, over everything; its close button closes it.
Popup {
    id: popup

    property string url: ""
    property string title: ""

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape

    contentItem: NetworkVideoPlayerScreen {
        url: popup.url
        title: popup.title
        looping: false
        onCloseRequested: popup.close()
    }
}
