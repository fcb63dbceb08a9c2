import QtQuick
import Corvella.Theme
import Corvella.Notes

// Why word matches stand in for the smart results, with a Retry at the end of the row.
Rectangle {
    id: notice
    objectName: "fallbackNotice"

    property string notice: ""
    // Offline or unreachable; else the words fallback's information icon.
    property bool cloud: false

    signal retry()

    implicitHeight: Math.max(text.implicitHeight + 20, 56)
    radius: 12
    color: AppTheme.components.calloutBackground

    NoteGlyph {
        id: glyph
        x: 12
        y: 14
        size: 18
        name: Qt.resolvedUrl("icons/" + (notice.cloud ? "cloud-off" : "info") + ".svg")
        color: AppTheme.colors.textSecondary
    }
    SearchCaption {
        id: text
        anchors.left: glyph.right
        anchors.leftMargin: 10
        anchors.right: retry.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        caption: notice.notice
    }
    RetryButton {
        id: retry
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        pressAction: () => notice.retry()
    }
}
