import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One past conversation: its languages, time and turns, its title and whether it was saved as a note. A tap
// opens it; a swipe from the end towards the start past a third of the width deletes it (the other way
// does nothing).
Item {
    id: row

    property string conversationId: ""
    property string meta: ""
    property string title: ""
    property bool savedAsNote: false
    signal opened()
    signal deleted()

    readonly property real dragged: Math.min(0, swipe.active ? swipe.activeTranslation.x : 0)

    implicitHeight: card.implicitHeight
    clip: true

    Rectangle {
        objectName: "deleteBackground"
        anchors.fill: parent
        radius: 14
        visible: row.dragged < 0
        color: AppTheme.translate.danger
        TintedIcon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            source: Qt.resolvedUrl("icons/delete.svg")
            sourceSize: Qt.size(22, 22)
            color: AppTheme.translate.onAccent
        }
    }

    Rectangle {
        id: card
        objectName: "historyRowCard"
        x: row.dragged
        width: row.width
        implicitHeight: content.implicitHeight + 28
        radius: 14
        color: AppTheme.translate.card
        border.width: 1
        border.color: AppTheme.translate.line

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "historyRowMeta"
                    Layout.fillWidth: true
                    text: row.meta
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.translate.muted
                    font: AppTheme.font(12)
                }
                Text {
                    objectName: "historyRowTitle"
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: AppTheme.translate.ink
                    font: AppTheme.font(15, Font.DemiBold)
                    // An untitled conversation keeps its empty line.
                    Layout.minimumHeight: fontMetrics.height
                    FontMetrics { id: fontMetrics; font: AppTheme.font(15, Font.DemiBold) }
                }
                Rectangle {
                    objectName: "savedAsNotePill"
                    visible: row.savedAsNote
                    implicitWidth: pill.implicitWidth + 16
                    implicitHeight: pill.implicitHeight + 6
                    radius: height / 2
                    color: AppTheme.translate.tealTile
                    Row {
                        id: pill
                        anchors.centerIn: parent
                        spacing: 4
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            source: Qt.resolvedUrl("icons/document.svg")
                            sourceSize: Qt.size(13, 13)
                            color: AppTheme.translate.link
                        }
                        Text {
                            text: L10n.text("Saved as note", "မှတ်စုအဖြစ် သိမ်းထားပြီး")
                            color: AppTheme.translate.link
                            font: AppTheme.font(11, Font.DemiBold)
                        }
                    }
                }
            }
            TintedIcon {
                Layout.alignment: Qt.AlignVCenter
                source: Qt.resolvedUrl("icons/chevron.svg")
                sourceSize: Qt.size(18, 18)
                color: AppTheme.translate.muted
            }
        }
    }

    TapHandler {
        objectName: "historyRowTap"
        onTapped: row.opened()
    }
    DragHandler {
        id: swipe
        objectName: "historyRowSwipe"
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (!active && activeTranslation.x < -row.width / 3)
                row.deleted()
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: row.title.length > 0 ? row.title : row.meta
}
