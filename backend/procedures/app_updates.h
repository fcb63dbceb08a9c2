#pragma once

namespace corvella::backend {
struct BackendContext;
// app_update_check and app_releases_list, over the release catalogue app_updates.json in the data folder.
void registerAppUpdateHandlers(BackendContext &context);
} // namespace corvella::backend
