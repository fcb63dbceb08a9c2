pragma Singleton
import QtQuick
import Corvella.L10n

// The question asked before a note is deleted names the note, so that a tap on the wrong card or menu is caught
// before it costs that note; a note without a title is asked about as a note.
QtObject {
    function title(noteTitle) {
        const name = (noteTitle || "").trim()
        if (name === "")
            return L10n.text("Delete Note?", "မှတ်စု ဖျက်မလား။")
        const quoted = "\"" + name + "\""
        return L10n.text("Delete " + quoted + "?", quoted + " ကို ဖျက်မလား။")
    }
}
