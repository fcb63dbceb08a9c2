#pragma once

#include <stdexcept>

namespace corvella {

// A refusal the community service decides itself ("community: not signed in", "community: thread not
// deleted"); pages turn it into their own message rather than the shared error texts.
class CommunityStateError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace corvella
