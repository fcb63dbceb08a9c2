#pragma once

#include "http/http_types.h"

#include <QString>

namespace corvella::backend {

// Who a request is from, as far as each user's share of the connections goes: the signed-in user's id, empty
// for a request without a user's valid token.
class RequestUserResolver
{
public:
    virtual ~RequestUserResolver() = default;
    virtual QString userOf(const HttpRequest &request) const = 0;
};

} // namespace corvella::backend
