#pragma once

#include <optional>

namespace corvella {

class ProviderScope;

// A guest may create a limited number of notes a month; a limit of 0 means no limit. Answers the limit when a
// guest has reached it (the month's notes are at least the limit), else nothing. Accounts that are not guests
// have no limit.
std::optional<int> reachedGuestNoteLimit(bool isGuest, int limit, int notesThisMonth);

// The same test over the app's session, remote configuration and notes list.
std::optional<int> reachedGuestNoteLimit(ProviderScope &scope);

} // namespace corvella
