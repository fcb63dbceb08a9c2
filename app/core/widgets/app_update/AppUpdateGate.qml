import QtQuick
import Corvella.AppUpdate
import Corvella.L10n

// The gate-chain layer of app updates: over its child, the forced-update screen while the backend requires an
// update and no recording runs. A recording is never interrupted: the screen waits for it to end. The screen
// leaves the window while a recording runs, so it starts again fresh afterwards.
Item {
    id: gate
    default property alias content: holder.data
    anchors.fill: parent

    AppUpdateGateModel {
        id: gateModel
        language: L10n.languageCode
    }

    Item {
        id: holder
        objectName: gate.objectName + "Content"
        anchors.fill: parent
        enabled: !gateModel.covering
    }

    // Named by its file, so that the forced-update screen is compiled when a start needs it rather than with
    // the root view at every start.
    Loader {
        objectName: "appUpdateGateHost"
        anchors.fill: parent
        active: gateModel.covering
        Component.onCompleted: setSource("GateHost.qml", { model: gateModel })
    }
}
