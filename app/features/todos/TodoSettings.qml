pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the to-do settings sheet: `TodoSettings.show(context)`; returns at once.
QtObject {
    property Component body: null

    function show(context) {
        if (!body)
            body = Qt.createComponent("TodoSettingsSheet.qml")
        ModalSheets.showAppModalSheet(context, body, { isScrollControlled: true })
    }
}
