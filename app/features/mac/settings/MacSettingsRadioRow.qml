import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// One choice of a group: a radio mark, the choice's title and a line under it. The mark shows `checked`
// only: a tap goes to `chooseAction`, and the mark moves when the owner's value does. Without an action the
// row does nothing.
Item {
    id: row

    property string title: ""
    property string subtitle: ""
    property bool checked: false
    property var chooseAction: null

    implicitHeight: Math.max(52, layout.implicitHeight + 24)
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 16
        spacing: 4
        RadioButton {
            id: mark
            objectName: "radioMark"
            Layout.alignment: Qt.AlignVCenter
            Accessible.name: row.title
            enabled: typeof row.chooseAction === "function"
            checked: row.checked
            onClicked: {
                // Back to the owner's value until the host answers.
                checked = Qt.binding(() => row.checked)
                if (typeof row.chooseAction === "function")
                    row.chooseAction()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "radioTitle"
                Layout.fillWidth: true
                text: row.title
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, Font.DemiBold)
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(13)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
        }
    }
    TapHandler {
        enabled: mark.enabled
        onTapped: mark.clicked()
    }
}
