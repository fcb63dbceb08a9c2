#pragma once

namespace corvella::backend {
struct BackendContext;
// The community's rules of what members may post (checked on every insert a member makes into the community
// tables) and its procedures: community_mark_answer, community_increment_thread_view and increment_post_view.
void registerCommunityHandlers(BackendContext &context);
} // namespace corvella::backend
