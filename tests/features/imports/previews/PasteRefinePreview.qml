import QtQuick
import Corvella.PasteRefine

// The text note screen with a dictated text handed over.
PasteRefineScreen {
    initialText: "Call the plumber about the kitchen sink before Friday.\nAsk about the price of a new tap."
}
