import QtQuick
import Corvella.NoteDetail
import QtQuick.Templates as T
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.L10n

// The strip's frame: the caption with a sparkle and "More", then the content, 7 apart.
Column {
    id: root

    property real topSpacing: 14
    property string caption: ""
    property var moreAction: null
    default property alias content: body.data
    readonly property bool dark: AppTheme.dark

    Item { width: 1; height: root.topSpacing }

    Item {
        width: parent.width
        height: 44

        AiIcon {
            anchors.verticalCenter: parent.verticalCenter
            source: Qt.resolvedUrl("qrc:/qt/qml/Corvella/NoteAiColumn/icons/sparkle.svg")
            size: 14
            color: AppTheme.colors.primary
        }
        Text {
            objectName: "suggestionsCaption"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - more.width
            text: root.caption !== "" ? root.caption
                                      : L10n.text("Suggested for this note", "ဒီမှတ်စုအတွက် အကြံပြုချက်များ")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.labelMedium.font
            color: NoteDetailLook.mutedInk(root.dark)
        }
        T.AbstractButton {
            id: more
            objectName: "suggestionsMore"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 44
            implicitWidth: moreRow.implicitWidth + 16
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: moreLabel.text
            onClicked: if (typeof root.moreAction === "function") root.moreAction()
            background: Rectangle {
                radius: 10
                color: more.hovered ? NoteAiLook.askAiFill(root.dark) : "transparent"
            }
            contentItem: Item {
                Row {
                    id: moreRow
                    anchors.centerIn: parent
                    Text {
                        id: moreLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("More", "နောက်ထပ်", "more actions")
                        textFormat: Text.PlainText
                        font.family: AppTheme.labelLarge.font.family
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: NoteDetailLook.tealInk(root.dark)
                    }
                    AiIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/chevron-right.svg"
                        size: 18
                        color: NoteDetailLook.tealInk(root.dark)
                    }
                }
            }
        }
    }
    Item { width: 1; height: 2 }
    Column {
        id: body
        width: parent.width
        spacing: 7
    }
}
