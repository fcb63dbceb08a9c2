import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The who-spoke sheet's figures (property model, a WhoSpokeSheetModel): the donut with the minutes and people
// in its centre, one line per person beside it, and the timeline strip with its start and end times.
Column {
    id: figures

    property var model
    spacing: 16

    Row {
        width: parent.width
        spacing: 16

        Item {
            width: 108
            height: 108
            DonutPainter {
                objectName: "whoSpokeDonut"
                anchors.fill: parent
                segments: figures.model.segments
            }
            Column {
                anchors.centerIn: parent
                Text {
                    objectName: "whoSpokeCentreMinutes"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: figures.model.centreMinutes
                    font: AppTheme.font(16, Font.Bold)
                    color: AppTheme.colors.textPrimary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: figures.model.centrePeople
                    font: AppTheme.font(11, Font.Normal)
                    color: AppTheme.colors.textSecondary
                }
            }
        }
        Column {
            width: parent.width - 108 - 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Repeater {
                model: figures.model.rows
                delegate: Item {
                    required property var modelData
                    objectName: "whoSpokeRow"
                    width: parent.width
                    height: lines.implicitHeight
                    Rectangle {
                        y: 5
                        width: 10
                        height: 10
                        radius: 5
                        color: modelData.colour
                    }
                    Column {
                        id: lines
                        x: 18
                        width: parent.width - x - percent.width - 8
                        Text {
                            width: parent.width
                            textFormat: Text.StyledText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(14, Font.DemiBold)
                            color: modelData.name !== "" || modelData.guess !== "" ? AppTheme.colors.textPrimary : AppTheme.colors.textSecondary
                            text: {
                                const escape = s => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                                if (modelData.name !== "")
                                    return escape(modelData.name)
                                if (modelData.guess !== "")
                                    return escape(modelData.guess) + "<font color=\"" + AppTheme.colors.textSecondary
                                        + "\"><small> ? · " + escape(modelData.label) + "</small></font>"
                                return escape(modelData.label)
                            }
                        }
                        Text {
                            width: parent.width
                            text: modelData.detail
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(12, Font.Normal)
                            color: AppTheme.colors.textSecondary
                        }
                    }
                    Text {
                        id: percent
                        anchors.right: parent.right
                        text: modelData.percent
                        font: AppTheme.font(13, Font.DemiBold)
                        color: AppTheme.colors.textPrimary
                    }
                }
            }
        }
    }

    Column {
        visible: figures.model.showsStrip
        width: parent.width
        spacing: 4
        Item {
            width: parent.width
            height: 12
            StripPainter {
                id: strip
                objectName: "whoSpokeStrip"
                anchors.fill: parent
                totalMs: figures.model.totalMs
                stretches: figures.model.stretches
                baseColour: WhoSpokeLook.stripBase(AppTheme.dark)
                layer.enabled: true
                layer.effect: RoundedCornerMask { cornerRadius: 6 }
            }
        }
        Item {
            width: parent.width
            height: startClock.implicitHeight
            Text {
                id: startClock
                text: figures.model.clockStart
                font: AppTheme.font(11, Font.Normal)
                color: AppTheme.colors.textSecondary
            }
            Text {
                objectName: "whoSpokeClockEnd"
                anchors.right: parent.right
                text: figures.model.clockEnd
                font: AppTheme.font(11, Font.Normal)
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
