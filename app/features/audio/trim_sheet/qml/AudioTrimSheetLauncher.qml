import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the trim sheet (one launcher may open it many times): `show(context, inputs)` with noteId, filePath, durationSeconds, savedStartMs,
// savedEndMs (undefined when not trimmed) and hasText; the promise settles when the sheet has closed.
QtObject {
    property Component body: Component { AudioTrimSheet {} }

    function show(context, inputs) {
        return ModalSheets.showAppModalSheet(context, body, {
            isScrollControlled: true,
            // The sheet decides itself when it may close: moved handles ask first.
            isDismissible: false,
            enableDrag: false,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: inputs
        })
    }
}
