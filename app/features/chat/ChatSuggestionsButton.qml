import QtQuick
import Corvella.Widgets
import Corvella.L10n

// The light bulb that offers ready-made questions ("Try one of these").
AppBarIcon {
    objectName: "chatSuggestionsButton"
    iconSource: Qt.resolvedUrl("icons/light-bulb.svg")
    tooltip: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ")
}
