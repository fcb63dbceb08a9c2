import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the keep-recordings sheet over a page and hands its notices back as `notice`, also those that arrive
// after the sheet has closed. show() answers the chosen value, or null when the sheet closed without one.
Item {
    id: picker

    signal notice(string text)

    function showNotice(text) {
        picker.notice(text)
    }

    function show(context) {
        return ModalSheets.showAppModalSheet(context || picker, Qt.createComponent("KeepRecordingsSheet.qml"), {
            isScrollControlled: true,
            backgroundColor: AppTheme.colors.surface,
            sheetRadius: 20,
            properties: { noticeTarget: picker }
        })
    }
}
