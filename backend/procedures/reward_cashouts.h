#pragma once

namespace corvella::backend {
struct BackendContext;
// request_reward_cashout: files one cash-out of the caller's cash balance to a payout method. Nothing is paid
// here; the request waits until a test settles it (the "reward-cashouts" hook).
void registerRewardCashoutHandlers(BackendContext &context);
} // namespace corvella::backend
