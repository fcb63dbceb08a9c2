import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Tour

// The feature tour, the page "/tour" above the shell: five short stories with a picture each, a chip row to
// jump between them, Try it to go to the feature, and Next (Done on the last story). Stories move on by
// themselves unless the user asked for reduced motion; pressing and holding the picture holds them still.
FocusScope {
    id: screen
    objectName: "TourScreen"

    // Given by the router: where the tour was opened from.
    property string origin: "more"
    property string routeName
    property string screenName
    // A preview's story; the page itself leaves it at -1.
    property int previewStory: -1
    // The window's width decides the layout; a test or preview may set it.
    property real windowWidth: Window.window ? Window.window.width : width

    readonly property bool wide: windowWidth >= 600
    readonly property bool burmese: L10n.isMyanmar
    readonly property alias tour: state

    TourScreenState {
        id: state
        origin: screen.origin
        window: screen.Window.window
        previewStory: screen.previewStory
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: screen.wide ? 32 : 16
        anchors.rightMargin: screen.wide ? 32 : 16
        anchors.topMargin: 6
        anchors.bottomMargin: 12
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: screen.wide ? 680 : -1
            Layout.alignment: Qt.AlignHCenter
            Text {
                Layout.fillWidth: true
                text: L10n.text("Take the tour", "လမ်းညွှန်ကို ကြည့်ပါ", "tour page")
                textFormat: Text.PlainText
                color: AppTheme.colors.onSurface
                font.pixelSize: 20
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
            }
            TourRoundButton {
                objectName: "tour-close"
                diameter: 40
                glyph: "close"
                tooltip: L10n.text("Close the tour", "လမ်းညွှန်ကို ပိတ်ရန်")
                tapAction: () => state.close()
            }
        }

        Item { Layout.preferredHeight: 12 }

        TourChips {
            id: chips
            Layout.fillWidth: !screen.wide
            Layout.preferredWidth: screen.wide ? Math.min(contentWidth, 680) : -1
            Layout.maximumWidth: screen.wide ? 680 : -1
            Layout.alignment: screen.wide ? Qt.AlignHCenter : Qt.AlignLeft
            Layout.preferredHeight: 36
            model: state.chips
            current: state.current
            progress: state.autoPlay ? state.progress : -1
            animate: state.autoPlay
            onPicked: index => state.goTo(index)
        }

        Item { Layout.preferredHeight: 14 }

        // The stage: the current story's picture, laid out at its own width and scaled down to fit.
        Rectangle {
            id: stage
            objectName: "tour-stage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: screen.wide ? 680 : -1
            Layout.maximumHeight: screen.wide ? 660 : 460
            Layout.alignment: Qt.AlignHCenter
            radius: 28
            color: "transparent"
            clip: true

            Rectangle {
                id: stageShape
                anchors.fill: parent
                radius: 28
                visible: false
            }
            // Rectangle gradients run only across or down; the stage's runs corner to corner.
            LinearGradient {
                anchors.fill: parent
                source: stageShape
                start: Qt.point(0, 0)
                end: Qt.point(width, height)
                gradient: Gradient {
                    GradientStop { position: 0; color: TourLook.stageStart(AppTheme.dark) }
                    GradientStop { position: 1; color: TourLook.stageEnd(AppTheme.dark) }
                }
            }

            Item {
                id: inside
                anchors.fill: parent
                anchors.margins: 14

                // The story that leaves fades out beneath the one that comes in.
                TourPicture {
                    id: leaving
                    readonly property real fit: Math.min(1, inside.width / width, inside.height / Math.max(1, implicitHeight))
                    width: picture.width
                    story: -1
                    visible: story >= 0
                    scale: fit
                    x: (inside.width - width) / 2
                    y: (inside.height - implicitHeight) / 2
                }

                TourPicture {
                    id: picture
                    objectName: "tour-picture"
                    readonly property real fit: Math.min(1, inside.width / width, inside.height / Math.max(1, implicitHeight))
                    property int lastStory: 0
                    property real slide: 0
                    width: screen.wide ? 440 : inside.width
                    story: state.current
                    scale: fit
                    transformOrigin: Item.Center
                    x: (inside.width - width) / 2
                    y: (inside.height - implicitHeight) / 2 + slide

                    onStoryChanged: {
                        if (state.autoPlay) {
                            leaving.story = lastStory
                            change.restart()
                        }
                        lastStory = story
                    }
                    SequentialAnimation {
                        id: change
                        ParallelAnimation {
                            NumberAnimation { target: picture; property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
                            NumberAnimation { target: picture; property: "slide"; from: picture.implicitHeight * 0.03; to: 0; duration: 320; easing.type: Easing.OutCubic }
                            NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: 320; easing.type: Easing.OutCubic }
                        }
                        ScriptAction { script: leaving.story = -1 }
                    }
                }
            }

            MouseArea {
                objectName: "tour-hold"
                anchors.fill: parent
                onPressed: state.hold()
                onReleased: state.release()
                onCanceled: state.release()
            }
        }

        Item { Layout.preferredHeight: screen.wide ? 22 : 18 }

        Column {
            Layout.fillWidth: true
            Layout.maximumWidth: screen.wide ? 560 : -1
            Layout.alignment: Qt.AlignHCenter
            leftPadding: screen.wide ? 0 : 8
            rightPadding: screen.wide ? 0 : 8
            spacing: 8

            Text {
                objectName: "tour-title"
                width: parent.width - parent.leftPadding - parent.rightPadding
                text: state.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: screen.wide ? Text.AlignHCenter : Text.AlignLeft
                color: AppTheme.colors.onSurface
                font.pixelSize: TourLook.titleSize(screen.wide, screen.burmese)
                font.weight: screen.burmese ? Font.Bold : Font.ExtraBold
                font.letterSpacing: TourLook.titleLetterSpacing(screen.burmese)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * TourLook.titleLineHeight(screen.burmese))
            }
            Text {
                objectName: "tour-text"
                width: parent.width - parent.leftPadding - parent.rightPadding
                text: state.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: screen.wide ? Text.AlignHCenter : Text.AlignLeft
                color: AppTheme.colors.textSecondary
                font.pixelSize: TourLook.textSize(screen.wide, screen.burmese)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * TourLook.textLineHeight(screen.burmese))
            }
        }

        Item { Layout.preferredHeight: screen.wide ? 28 : 16 }

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: screen.wide ? 440 : -1
            Layout.alignment: Qt.AlignHCenter
            spacing: 12

            PillButton {
                objectName: "tour-try"
                Layout.fillWidth: true
                Layout.preferredHeight: 54
                text: state.actionLabel
                iconSource: Qt.resolvedUrl("icons/" + state.actionIcon + "-white.svg")
                labelSize: screen.burmese ? 15 : 16
                pressAction: () => state.tryIt()
            }
            TourRoundButton {
                objectName: "tour-next"
                diameter: 54
                glyph: state.onLastStory ? "check" : "arrow-forward"
                tooltip: state.onLastStory ? L10n.text("Done", "ပြီးပါပြီ") : L10n.text("Next", "ရှေ့သို့", "tour")
                fill: TourLook.chipRun()
                iconColor: "white"
                tapAction: () => state.next()
            }
        }
    }
}
