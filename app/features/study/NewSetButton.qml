import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// Asks for another set of the same kind; while one is being made it spins, says so and takes no press.
PillButton {
    id: root
    objectName: "practiceNewSet"

    property bool making: false
    property var makeAction: null

    width: parent ? parent.width : implicitWidth
    implicitHeight: 48
    kind: PillStyle.Text
    labelSize: 15
    busy: making
    text: making ? L10n.text("Making your set…", "အစုံကို ပြုလုပ်နေသည်…") : L10n.text("Make a new set", "အစုံအသစ် ပြုလုပ်မယ်")
    pressAction: making ? null : makeAction
}
