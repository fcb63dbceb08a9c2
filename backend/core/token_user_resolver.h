#pragma once

#include "http/request_user_resolver.h"

namespace corvella::backend {

struct BackendContext;

// The user of a request from its bearer token, checked as the services check it.
class TokenUserResolver final : public RequestUserResolver
{
public:
    explicit TokenUserResolver(const BackendContext *context) : m_context(context) {}
    QString userOf(const HttpRequest &request) const override;

private:
    const BackendContext *m_context;
};

} // namespace corvella::backend
