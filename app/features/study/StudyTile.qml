import QtQuick
import QtQuick.Templates as T
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets

// One study tile: the icon square (a ring while its set is made, a tick once one exists), the title, one line
// of subtitle and a chevron. Tinted with the theme's primary colour once the note has a set of its kind.
T.AbstractButton {
    id: root

    // kind, key, title, subtitle, hasSet, making, count
    property var tile: ({})
    // A set is being made: the tile takes no tap.
    property bool inert: false
    readonly property bool dark: AppTheme.dark
    readonly property bool hasSet: tile.hasSet === true
    readonly property color primary: AppTheme.colors.primary
    readonly property color accent: tile.kind === "flashcards" ? StudyLook.flashcardsAccent : primary

    objectName: tile.key || ""
    enabled: !inert
    implicitHeight: Math.max(52, texts.implicitHeight + 18)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: (tile.title || "") + ", " + (tile.subtitle || "")

    background: Rectangle {
        radius: 12
        color: StudyLook.tileFill(root.dark, root.hasSet, root.primary)
        border.width: 1
        border.color: root.visualFocus ? root.primary : StudyLook.tileBorder(root.dark, root.hasSet, root.primary)
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    contentItem: Item {
        Rectangle {
            id: iconBox
            objectName: "studyIconBox"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 8
            color: StudyLook.iconFill(root.dark, root.accent)
            Spinner {
                objectName: "studyMaking"
                anchors.centerIn: parent
                visible: root.tile.making === true
                running: visible
                width: 15
                height: 15
                color: root.accent
            }
            TintedIcon {
                anchors.centerIn: parent
                visible: root.tile.making !== true
                width: 15
                height: 15
                sourceSize: Qt.size(30, 30)
                color: root.accent
                source: "qrc:/qt/qml/Corvella/Study/icons/"
                        + (root.hasSet ? "check" : root.tile.kind === "flashcards" ? "cards" : "checklist") + ".svg"
            }
        }
        Column {
            id: texts
            x: iconBox.x + iconBox.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - chevron.width - 8 - 12
            spacing: 1
            Text {
                objectName: "studyTitle"
                width: parent.width
                text: root.tile.title || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.weight: Font.DemiBold
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1.3
                color: StudyLook.title(root.dark)
            }
            Text {
                objectName: "studySubtitle"
                width: parent.width
                text: root.tile.subtitle || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.labelSmall.font.family
                font.pixelSize: 12
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1.3
                color: StudyLook.subtitle(root.dark)
            }
        }
        TintedIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            sourceSize: Qt.size(36, 36)
            source: "qrc:/qt/qml/Corvella/Study/icons/chevron-right.svg"
            color: StudyLook.chevron(root.dark)
        }
    }
}
