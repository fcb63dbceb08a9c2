import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme

// The call apps the meeting prompts watch, one compact check row each, two to a line from 480 wide. A box is
// ticked when the app is asked about; it shows `apps` only, a change goes to `askAction`, and without an
// action the rows are disabled.
Item {
    id: rows

    // [{name, asked}], in the host's order.
    property var apps: []
    property var askAction: null
    readonly property int perLine: width >= 480 ? 2 : 1

    implicitHeight: grid.implicitHeight + 16
    width: parent ? parent.width : implicitWidth

    GridLayout {
        id: grid
        x: 8
        y: 8
        width: rows.width - 16
        columns: rows.perLine
        columnSpacing: 8
        rowSpacing: 0

        Repeater {
            model: rows.apps
            delegate: CheckBox {
                id: box
                required property var modelData
                objectName: "callApp:" + modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData.name
                checked: modelData.asked === true
                enabled: typeof rows.askAction === "function"
                font: AppTheme.font(14)
                onClicked: {
                    const wanted = checked
                    // Back to the host's answer until it answers again.
                    checked = Qt.binding(() => box.modelData.asked === true)
                    if (typeof rows.askAction === "function")
                        rows.askAction(box.modelData.name, wanted)
                }
            }
        }
    }
}
