#pragma once

#include "google_sign_in/google_sign_in.h"

#include <variant>

namespace corvella {

// Google Sign-In for tests: answers every sign-in with the result it was given and counts the calls.
class FakeGoogleSignIn : public GoogleSignIn
{
public:
    struct Cancel {};
    using Result = std::variant<Cancel, GoogleAccountTokens, GoogleSignInError>;

    explicit FakeGoogleSignIn(Result result = Cancel{}) : m_result(std::move(result)) {}

    void setResult(Result result) { m_result = std::move(result); }
    int signIns() const { return m_signIns; }
    int signOuts() const { return m_signOuts; }
    // Whether the last sign-in followed a sign-out, as the chooser must be asked for every time.
    bool signedOutBeforeLastSignIn() const { return m_signedOutBeforeLastSignIn; }

    QCoro::Task<void> signOut() override
    {
        ++m_signOuts;
        m_signedOut = true;
        co_return;
    }

    QCoro::Task<std::optional<GoogleAccountTokens>> signIn() override
    {
        ++m_signIns;
        m_signedOutBeforeLastSignIn = m_signedOut;
        m_signedOut = false;
        if (const auto *error = std::get_if<GoogleSignInError>(&m_result))
            throw *error;
        if (const auto *tokens = std::get_if<GoogleAccountTokens>(&m_result))
            co_return *tokens;
        co_return std::nullopt;
    }

private:
    Result m_result;
    int m_signIns = 0;
    int m_signOuts = 0;
    bool m_signedOut = false;
    bool m_signedOutBeforeLastSignIn = false;
};

} // namespace corvella
