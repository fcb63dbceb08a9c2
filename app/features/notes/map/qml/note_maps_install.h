#pragma once

namespace corvella {

class ProviderScope;

// The note maps of the app: a note with an outline or extracted items offers its mind map, which opens as a
// full-window page above everything and answers with the item the user asked the assistant about.
void installNoteMaps(ProviderScope &scope);

} // namespace corvella
