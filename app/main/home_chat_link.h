#pragma once

namespace corvella {

class HomeSources;
class ProviderScope;

// The home screen's ask card reaches the assistant: the user's conversations (for a prompt asked again today),
// the first question a prompt hands to the new conversation, and the route with that conversation's title
// and focus.
void linkHomeChat(ProviderScope &scope, HomeSources &sources);

} // namespace corvella
