#pragma once

namespace corvella::backend {
struct BackendContext;
// get_my_referral_summary and get_my_rewards over the private referral tables and the programme's settings
// (rewards.json in the data folder).
void registerRewardHandlers(BackendContext &context);
} // namespace corvella::backend
