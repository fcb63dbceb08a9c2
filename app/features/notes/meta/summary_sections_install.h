#pragma once

namespace corvella {

class ProviderScope;

// Places the meta strip, the dropped-edit notice, the topics and the "Do more" panel in the summary view's
// slots. Called once at start, and by the views' tests.
void installNoteSummarySections(ProviderScope &scope);

} // namespace corvella
