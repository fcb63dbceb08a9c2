#pragma once

namespace corvella {

class ProviderScope;

// The writing styles in the places that wait for them: the style in use, the new user's default styles, the
// note page's style catalogue and style names, and the text and photo notes' style tiles.
void installWritingStyles(ProviderScope &scope);

} // namespace corvella
