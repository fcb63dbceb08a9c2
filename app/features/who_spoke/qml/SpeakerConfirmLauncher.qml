import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the confirm sheet of one guessed name: `show(context, note, label, guessed)`.
QtObject {
    property Component body: Component { SpeakerConfirmSheet {} }

    function show(context, note, label, guessed) {
        return ModalSheets.showTrackedBottomSheet(context, body, {
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: { note: note, label: label, guessed: guessed }
        })
    }
}
