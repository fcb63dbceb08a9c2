pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the first-run set-up sheet over the context and answers when it has closed.
QtObject {
    property Component sheet: null

    function show(context) {
        if (!sheet)
            sheet = Qt.createComponent("MacSetupSheet.qml")
        return ModalSheets.showAppModalSheet(context, sheet, { isScrollControlled: true })
    }
}
