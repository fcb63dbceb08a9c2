#pragma once

#include "domain/chat/actions/chat_rating_host.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

class ProviderScope;

// Rates an answer: the new value (none when the chosen thumb is the one shown) is shown at once through
// setLocal, recorded, and stored with the reason cleared; a refused update puts the old value back with the
// error toast. A -1 then asks why and stores the reason (a failure there is silent); a rating that stays
// is thanked. Once the host is gone, nothing more is asked or shown, though the update still completes.
QCoro::Task<> chatRateMessage(QPointer<ProviderScope> scope, QPointer<ChatRatingHost> host,
                              std::function<void(std::optional<int>)> setLocal, std::optional<int> current,
                              QString messageId, int chosen);

} // namespace corvella
