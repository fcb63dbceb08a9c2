import QtQuick
import Corvella.Theme
import Corvella.NotePlayerBar

// The recording could not be fetched: a card with the reason and a retry.
Rectangle {
    id: root

    property string text: ""

    signal retry()

    implicitHeight: row.implicitHeight + 20
    radius: 16
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    FetchErrorRow {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        text: root.text
        onRetry: root.retry()
    }
}
