import QtQuick
import Corvella.Notes
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The drawing of a note card from its face (see NoteCardModel): title row, pills and marks, preview, the
// hover border and shadow. Gestures are reported, never acted on here.
Item {
    id: card

    property var face: ({})
    property bool selecting: false
    property bool selected: false
    readonly property bool hovered: hover.hovered
    readonly property bool dark: AppTheme.dark

    signal tapped()
    signal longPressed()
    signal secondaryClicked(point position)
    signal moreClicked()

    implicitHeight: frame.height + 8
    implicitWidth: 360

    Accessible.role: Accessible.Button
    Accessible.name: card.face.title || ""
    Accessible.checkable: card.selecting
    Accessible.checked: card.selecting && card.selected

    HoverHandler { id: hover }

    // The parts a card shows only now and then (the hover shadow, the select box, the second pill and the marks)
    // are made when they show: a list makes many cards at once, and most of them never show these.
    Loader {
        objectName: "hoverShadow"
        x: frame.x
        y: frame.y
        width: frame.width
        height: frame.height
        visible: card.hovered && !card.selected
        active: visible
        sourceComponent: ShadowedCard {
            radius: 16
            color: frame.color
            shadowColor: NoteCardLook.hoverShadow(card.dark)
            shadowOffset: 4
            shadowBlur: 16
        }
    }

    Rectangle {
        id: frame
        objectName: "cardFrame"
        y: 4
        width: card.width
        height: content.implicitHeight + 28
        radius: 16
        color: NoteCardLook.cardFill(card.selected, card.dark, AppTheme.colors.primary)
        border.width: NoteCardLook.cardBorderWidth(card.selected)
        border.color: NoteCardLook.cardBorder(card.selected, card.hovered, card.dark)
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        // The press ink, in the card's own shape.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppTheme.colors.textPrimary
            opacity: cardTap.pressed ? 0.06 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        TapHandler {
            id: cardTap
            objectName: "cardTap"
            // A press held long enough opens the actions; its release is not also a tap.
            property bool heldLong: false
            acceptedButtons: Qt.LeftButton
            onPressedChanged: if (pressed) heldLong = false
            onLongPressed: {
                heldLong = true
                card.longPressed()
            }
            onTapped: if (!heldLong) card.tapped()
        }
        TapHandler {
            objectName: "cardSecondaryTap"
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint) => card.secondaryClicked(card.mapToItem(null, eventPoint.position))
        }

        ColumnLayout {
            id: content
            x: 14
            y: 14
            width: frame.width - 28
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Loader {
                    objectName: "selectBox"
                    visible: card.selecting
                    active: visible
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: card.face.titleMyanmar ? 2 : 0
                    Layout.rightMargin: 10
                    sourceComponent: NoteSelectBox {
                        selected: card.selected
                    }
                }
                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    text: card.face.title || ""
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textPrimary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * NoteCardLook.titleLineHeight(text)
                }
                Row {
                    objectName: "timeLine"
                    Layout.alignment: Qt.AlignTop
                    Layout.leftMargin: 8
                    Layout.topMargin: card.face.titleMyanmar ? 4 : 2
                    Layout.rightMargin: card.selecting ? 0 : 30
                    spacing: 3

                    NoteGlyph {
                        visible: card.face.showMicrophone === true
                        name: "microphone"
                        size: 13
                        color: NoteCardLook.muted(card.dark)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: card.face.timeLine || ""
                        textFormat: Text.PlainText
                        color: NoteCardLook.muted(card.dark)
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        lineHeightMode: Text.FixedHeight
                        lineHeight: font.pixelSize * NoteCardLook.pillLineHeight(text)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            Flow {
                objectName: "pills"
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 6

                NotePillChip {
                    id: statusPill
                    objectName: "statusPill"
                    label: card.face.statusText || ""
                    tone: card.face.statusTone || 0
                    icon: card.face.statusIcon || ""
                    pulsing: card.face.statusPulsing === true
                }
                Loader {
                    objectName: "secondPill"
                    visible: card.face.hasSecondPill === true
                    active: visible
                    sourceComponent: NotePillChip {
                        label: card.face.secondText || ""
                        tone: card.face.secondTone || 0
                        icon: card.face.secondIcon || ""
                    }
                }
                Loader {
                    objectName: "folderMark"
                    visible: card.face.showFolder === true
                    active: visible
                    sourceComponent: NoteStatusWord {
                        rowHeight: statusPill.implicitHeight
                        icon: card.face.folderIcon || ""
                        iconSize: 13
                        label: card.face.folderName || ""
                        tint: AppTheme.accentFg(card.face.folderColor || NoteCardLook.folderWithoutColor())
                    }
                }
                Loader {
                    objectName: "sourceMark"
                    visible: card.face.showSource === true
                    active: visible
                    sourceComponent: NoteStatusWord {
                        rowHeight: statusPill.implicitHeight
                        icon: card.face.sourceIcon || ""
                        label: card.face.sourceText || ""
                        tint: NoteCardLook.muted(card.dark)
                    }
                }
                Loader {
                    objectName: "unsyncedMark"
                    visible: card.face.unsynced === true
                    active: visible
                    sourceComponent: NoteStatusWord {
                        rowHeight: statusPill.implicitHeight
                        icon: "cloud-upload"
                        label: card.face.unsyncedText || ""
                        tip: card.face.unsyncedTip || ""
                        tint: NoteCardLook.amber(card.dark)
                    }
                }
                Loader {
                    objectName: "localOnlyMark"
                    visible: card.face.localOnly === true
                    active: visible
                    sourceComponent: NoteStatusWord {
                        rowHeight: statusPill.implicitHeight
                        icon: "cloud-off"
                        label: card.face.localOnlyText || ""
                        tip: card.face.localOnlyTip || ""
                        tint: NoteCardLook.amber(card.dark)
                    }
                }
            }

            Text {
                objectName: "preview"
                visible: text !== ""
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: card.face.preview || ""
                textFormat: Text.PlainText
                color: NoteCardLook.muted(card.dark)
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * NoteCardLook.previewLineHeight(text)
            }
        }

        MoreButton { }
    }

    component MoreButton: Item {
        objectName: "moreButton"
        visible: !card.selecting
        width: 44
        height: 46
        anchors.top: parent.top
        anchors.right: parent.right

        Accessible.role: Accessible.Button
        Accessible.name: L10n.text("Show menu", "မီနူး ပြရန်", "note card")

        Rectangle {
            anchors.centerIn: parent
            width: 44
            height: 44
            radius: 22
            color: AppTheme.colors.textPrimary
            opacity: moreArea.pressed ? 0.12 : (moreArea.containsMouse ? 0.06 : 0)
        }
        NoteGlyph {
            anchors.centerIn: parent
            name: "more-vertical"
            size: 18
            color: NoteCardLook.muted(card.dark)
        }
        // A mouse area takes the press for itself, so the card under the button never sees it as a tap.
        MouseArea {
            id: moreArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: card.moreClicked()
        }
    }
}
