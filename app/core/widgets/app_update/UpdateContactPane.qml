import QtQuick
import QtQuick.Controls
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The forced-update screen's contact pane: a back arrow and, below it, a panel with a navigator of its own
// holding an empty page under the contact options. Popping the options, or the back arrow, closes the pane.
Column {
    id: pane
    required property url component
    // Opens an address outside the app.
    required property var linkOpener
    signal closed()

    objectName: "updateContactPane"
    spacing: 8

    AppBarIcon {
        objectName: "updateContactBack"
        iconSource: Qt.resolvedUrl("images/arrow_back.svg")
        tooltip: L10n.text("Back", "နောက်သို့")
        Accessible.name: tooltip
        tapAction: () => pane.closed()
    }

    FocusScope {
        objectName: "updateContactPanel"
        width: parent.width
        height: 380
        // Tab stays inside the panel rather than reaching the pages under the forced screen.
        activeFocusOnTab: true

        StackView {
            id: navigator
            objectName: "updateContactNavigator"
            anchors.fill: parent
            clip: true
            initialItem: Item { }
            property bool optionsShown: false
            Component.onCompleted: {
                navigator.push(pane.component, { linkOpener: pane.linkOpener })
                optionsShown = true
            }
            // The options popped themselves (after opening a link, or their own back): the pane closes.
            onDepthChanged: if (optionsShown && depth < 2) pane.closed()
        }
    }
}
