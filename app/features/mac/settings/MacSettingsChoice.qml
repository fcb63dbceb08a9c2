import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme

// A row with a label and a drop-down at its end. `options` lists {value, text} in the order shown; a value
// that is none of them shows the first. Without a `pickAction` the drop-down is disabled.
Item {
    id: row

    property string label: ""
    property string value: ""
    property var options: []
    property var pickAction: null

    readonly property int shownIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === value)
                return i
        }
        return 0
    }

    implicitHeight: 56
    width: parent ? parent.width : implicitWidth

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: row.label
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(15, Font.DemiBold)
            elide: Text.ElideRight
        }
        ComboBox {
            id: box
            objectName: "choiceBox"
            flat: true
            Accessible.name: row.label
            enabled: typeof row.pickAction === "function"
            model: row.options.map(option => option.text)
            currentIndex: row.shownIndex
            implicitContentWidthPolicy: ComboBox.WidestText
            font: AppTheme.font(14)
            onActivated: index => {
                // The drop-down shows the owner's value; the pick goes to the owner.
                currentIndex = Qt.binding(() => row.shownIndex)
                if (typeof row.pickAction === "function")
                    row.pickAction(row.options[index].value)
            }
        }
    }
}
