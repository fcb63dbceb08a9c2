pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the append sheet over the given view: a scroll-controlled bottom or form sheet that neither taps
// outside nor dragging close, on a transparent background (the sheet paints its own panel). The promise
// settles when the sheet closed; the sheet's state holds the result.
QtObject {
    property Component sheet: null

    function show(context, sheetState) {
        if (!sheet)
            sheet = Qt.createComponent("AppendRecordingSheet.qml")
        if (sheet.status === Component.Error)
            console.warn("AppendSheets:", sheet.errorString())
        return ModalSheets.showAppModalSheet(context, sheet, {
            isScrollControlled: true,
            isDismissible: false,
            enableDrag: false,
            backgroundColor: "transparent",
            sheetRadius: 24,
            properties: { sheetState: sheetState }
        })
    }
}
