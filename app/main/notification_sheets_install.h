#pragma once

namespace corvella {

class ProviderScope;

// The notifications area's views where other areas leave room for them: the permission banner and the
// recording reminders on the notification preferences page, the hint under running transcriptions, and the
// first-run chain's nudge sheet and reminders introduction with what the chain reads of the reminders.
void installNotificationSheets(ProviderScope &scope);

} // namespace corvella
