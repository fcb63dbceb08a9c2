import QtQuick
import Corvella.AppRouter
import Corvella.Widgets

// The window's pages: every routed page wrapped in the gate chain, with the toasts and undo offers of every
// page above them (and below dialogs and sheets).
Item {
    GateChain {
        anchors.fill: parent
        AppRouterView { anchors.fill: parent }
    }

    SnackBarHost { anchors.fill: parent }
}
