#pragma once

namespace corvella {

class ProviderScope;

// The requests of the shell and the home screen that open a sheet over the app's window: the quick-note
// chooser (Ctrl+N, File > Quick Note, the palette, the sidebar's capture menu, the home screen's "Quick
// Note") and the folder sheet for a new folder (the sidebar's "New folder").
void installSheetRequests(ProviderScope &scope);

// The counts the sidebar and the home screen show, kept current from the to-do list and the notes: the open
// to-dos, the to-dos done this week and the number of notes.
void installShownCounts(ProviderScope &scope);

} // namespace corvella
