import QtQuick
import Corvella.NoteTopics
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The note's topic headings under its summary, each a chip that asks the assistant about it: a wrap while
// three lines hold them, else three balanced rows that scroll sideways and fade out under the end edge.
Column {
    id: section

    // A corvella::Note.
    property var note
    property var page
    readonly property alias model: topicsModel
    readonly property alias layout: chipsLayout

    width: parent ? parent.width : implicitWidth
    visible: topicsModel.topics.length > 0
    height: visible ? implicitHeight : 0
    topPadding: 20
    spacing: 6

    TopicsSectionModel {
        id: topicsModel
        note: section.note
        languageCode: L10n.languageCode
    }
    // The theme's medium label style at 13 px, weight 500: the chips are measured and drawn in it.
    TopicChipsLayout {
        id: chipsLayout
        topics: topicsModel.topics
        availableWidth: section.width
        font: Qt.font({ family: AppTheme.labelMedium.font.family, pixelSize: 13, weight: Font.Medium })
    }

    Row {
        spacing: 0
        NoteGlyph {
            name: "qrc:/qt/qml/Corvella/NoteTopics/icons/tag.svg"
            size: 16
            color: AppTheme.colors.textSupporting
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 8; height: 1 }
        Text {
            text: L10n.text("Topics covered", "ပါဝင်တဲ့ ခေါင်းစဉ်များ")
            color: AppTheme.colors.textPrimary
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
        Item { width: 6; height: 1 }
        Text {
            objectName: "topicsCount"
            text: "· " + topicsModel.topics.length
            color: AppTheme.colors.textSupporting
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // One topic's chip, given the section's model and layout (an inline component sees no outer ids).
    component Chip: TopicChip {
        required property int topicIndex
        required property TopicsSectionModel sectionModel
        required property TopicChipsLayout sectionLayout
        topic: sectionModel.topics[topicIndex] || ""
        question: sectionModel.questions[topicIndex] || ""
        asked: sectionModel.asked[topicIndex] === true
        chipWidth: sectionLayout.chipWidths[topicIndex] || 0
        textFont: sectionLayout.font
        onAsk: sectionModel.ask(topicIndex, this)
    }

    // The wrap: 6 px after every chip in a line, none between lines.
    Flow {
        objectName: "topicsWrap"
        visible: !chipsLayout.balanced
        width: section.width
        Repeater {
            model: chipsLayout.balanced ? [] : (chipsLayout.rows[0] || [])
            Item {
                required property var modelData
                width: chip.width + 6
                height: chip.height
                Chip { id: chip; topicIndex: modelData; sectionModel: topicsModel; sectionLayout: chipsLayout }
            }
        }
    }

    Item {
        objectName: "topicsRows"
        visible: chipsLayout.balanced
        width: section.width
        height: visible ? rows.height : 0

        Flickable {
            id: scroller
            objectName: "topicsScroller"
            anchors.fill: parent
            contentWidth: rows.width + 32
            contentHeight: rows.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: rows
                Repeater {
                    model: chipsLayout.balanced ? chipsLayout.rows : []
                    Row {
                        required property var modelData
                        objectName: "topicsRow"
                        Repeater {
                            model: modelData
                            Item {
                                required property var modelData
                                width: chip.width + 6
                                height: chip.height
                                Chip { id: chip; topicIndex: modelData; sectionModel: topicsModel; sectionLayout: chipsLayout }
                            }
                        }
                    }
                }
            }
        }
        // Chips running under the end edge fade out; touches pass through.
        Rectangle {
            id: fadeStrip
            objectName: "topicsFade"
            readonly property color fade: TopicsLook.fade(AppTheme.dark)
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 36
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(fadeStrip.fade.r, fadeStrip.fade.g, fadeStrip.fade.b, 0) }
                GradientStop { position: 1; color: fadeStrip.fade }
            }
        }
    }
}
