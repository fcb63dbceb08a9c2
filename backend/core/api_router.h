#pragma once

#include "http/http_types.h"

#include <memory>

namespace corvella::backend {

struct BackendContext;
class AuthService;
class GoogleOAuthService;
class FunctionService;
class RestService;
class StorageService;
class TestHooksService;

// Sends each request to its service by path, after the test hooks' faults had their say. The relay
// origin serves the same API under "/sbr".
class ApiRouter
{
public:
    explicit ApiRouter(BackendContext *context);
    ~ApiRouter();

    void handle(const HttpRequest &request, ExchangePtr exchange, bool relay);

private:
    void dispatch(const HttpRequest &request, ExchangePtr exchange);

    BackendContext *m_context;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<GoogleOAuthService> m_googleOAuth;
    std::unique_ptr<RestService> m_rest;
    std::unique_ptr<FunctionService> m_functions;
    std::unique_ptr<StorageService> m_storage;
    std::unique_ptr<TestHooksService> m_hooks;
};

} // namespace corvella::backend
