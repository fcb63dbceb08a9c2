#pragma once

#include "http/http_types.h"

namespace corvella::backend {

struct BackendContext;

// The test hooks under /__hooks/, served only when the server was started with --test-hooks:
//   POST   /__hooks/faults     add a fault rule (see FaultHooks::ruleFromJson)
//   POST   /__hooks/recogniser script the recogniser: {"windows": [{"text", "failure", "delay_ms"}]}, one
//                              entry per window decoded from then on, in order; windows after the last hear nothing
//   DELETE /__hooks/recogniser hand the windows back to the real recogniser
//   DELETE /__hooks/faults     remove every fault rule
//   GET    /__hooks/outbox     the mail outbox as a JSON array
//   POST   /__hooks/reset      delete every row, stored object, mail, fault and recogniser script, undo clock
//                              moves; keys stay
//   POST   /__hooks/clock      {"advance_seconds": N} moves the server's clock forward
//   GET    /__hooks/app-config the stored remote configuration
//   PUT    /__hooks/app-config replace it with the flat JSON object in the body
//   PUT    /__hooks/passkeys   {"enabled": false} makes every passkey call answer "passkey_disabled" (until
//                              {"enabled": true} or a reset)
//   POST   /__hooks/push       {"user_id", "notification": {"title", "body"}, "data": {...}} sends a push to
//                              every enabled token of the user; answers {"sent": N}
//   POST   /__hooks/referrals  {"referrer_id", "referee_id", "status"?, "paid"?, "created_at"?, "rewarded_at"?}
//                              a friend joined with the referrer's code; answers {"id"}
//   POST   /__hooks/reward-entries {"user_id", "kind", "amount_mmk", "status", "available_at"?, "created_at"?}
//                              a line of the user's ledger ("held" until available_at); answers {"id"}
class TestHooksService
{
public:
    explicit TestHooksService(BackendContext *context) : m_context(context) {}
    HttpReply handle(const HttpRequest &request);

private:
    BackendContext *m_context;
};

} // namespace corvella::backend
