import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.WindowVisibility

// The end of a run: the score counting up from 0 over 700 ms in a tinted card, the line under it, and over a
// good score the confetti, which takes no touches and may reach past the card.
PracticeSlideIn {
    id: root

    property int score: 0
    property int total: 0
    property color fill: "transparent"
    // Turns the number shown into the headline.
    property var label: n => String(n)
    property string line: ""
    property bool celebrate: false
    property real counted: 0

    Component.onCompleted: {
        if (reducedMotion)
            counted = score
        else
            counting.start()
    }

    NumberAnimation {
        id: counting
        target: root
        property: "counted"
        from: 0
        to: root.score
        duration: 700
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: card
        objectName: "practiceScoreCard"
        width: parent.width
        implicitHeight: texts.implicitHeight + 48
        radius: 20
        color: root.fill

        Column {
            id: texts
            x: 20
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Text {
                objectName: "practiceScore"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.label(Math.round(root.counted))
                textFormat: Text.PlainText
                font.family: AppTheme.titleLarge.font.family
                font.pixelSize: AppTheme.titleLarge.font.pixelSize
                font.weight: Font.ExtraBold
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                color: AppTheme.colors.onSurface
            }
            Text {
                objectName: "practiceScoreLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.line
                textFormat: Text.PlainText
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                color: AppTheme.colors.textSecondary
            }
        }

        Loader {
            objectName: "practiceBurstHolder"
            active: root.celebrate && !root.reducedMotion
            anchors.centerIn: parent
            width: parent.width + 120
            height: parent.height + 120
            sourceComponent: PracticeBurst {}
        }
    }
}
