#pragma once

namespace corvella {

class ProviderScope;

// What the note page's AI parts show from parts built beside them: the who-spoke tile at the head of the
// suggestions. The assistant's own views keep their defaults until its part extends this.
void installNoteChatSeams(ProviderScope &scope);

} // namespace corvella
