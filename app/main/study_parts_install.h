#pragma once

namespace corvella {

class ProviderScope;

// The practice sets on the note page: the suggestions strip of a lecture note leads with the study tiles, the
// note's AI activity reopens a practice set, and a set opens in the page's Ask AI column when it has one.
void installStudyParts(ProviderScope &scope);

} // namespace corvella
