import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The document's card: "Choose a file" until one is picked, then its name, size and a "Change" button. Tapping
// either picks a file; locked, neither does anything.
T.AbstractButton {
    id: root

    property bool picked: false
    property string name: ""
    property string size: ""
    property bool locked: false
    signal pickRequested()

    implicitHeight: picked ? 76 : empty.implicitHeight + 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: picked ? name : L10n.text("Choose a file", "ဖိုင် ရွေးပါ")
    onClicked: if (!locked) pickRequested()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 20
        color: AppTheme.components.cardColor
        border.color: (root.hovered || root.visualFocus) && !root.locked ? AppTheme.colors.formAccent
                                                                        : AppTheme.components.cardBorder
        border.width: root.visualFocus ? 2 : 1
    }

    Column {
        id: empty
        visible: !root.picked
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8
        IconDisc {
            anchors.horizontalCenter: parent.horizontalCenter
            diameter: 48
            tone: DialogStyle.Teal
            iconText: "\u2191"
        }
        Text {
            objectName: "chooseFileTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("Choose a file", "ဖိုင် ရွေးပါ")
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyLarge.font.family
            font.pixelSize: AppTheme.bodyLarge.font.pixelSize
            font.weight: 600
            color: AppTheme.colors.onSurface
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("No size limit", "အရွယ်အစား ကန့်သတ်ချက် မရှိပါ")
            wrapMode: Text.Wrap
            font.family: AppTheme.bodySmall.font.family
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            color: AppTheme.colors.textSupporting
        }
    }

    Row {
        visible: root.picked
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12
        IconDisc {
            anchors.verticalCenter: parent.verticalCenter
            diameter: 44
            tone: DialogStyle.Teal
            iconText: "\u2630"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44 - change.width - 24
            spacing: 2
            Text {
                objectName: "pickedName"
                width: parent.width
                text: root.name
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: AppTheme.bodyLarge.font.family
                font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                font.weight: 600
                color: AppTheme.colors.onSurface
            }
            Text {
                objectName: "pickedSize"
                text: root.size
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
        }
        PillButton {
            id: change
            objectName: "changeButton"
            anchors.verticalCenter: parent.verticalCenter
            height: 36
            kind: PillStyle.Text
            text: L10n.text("Change", "ပြောင်းမယ်")
            pressAction: root.locked ? null : () => root.pickRequested()
        }
    }
}
