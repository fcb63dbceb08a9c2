#pragma once

namespace corvella {

class ProviderScope;

// Content links reach the notes tab's to-do segment, the home page's What's-new sheet and the clipboard.
void installContentLinkRequests(ProviderScope &scope);

} // namespace corvella
