/*
 * Tests the stored mark and the context item first, then asks the caller whether it may interrupt,
 * so that question is not put once the sheet has been offered.
 */
#include "features/mac/settings/mac_setup_offer.h"

#include "preferences/preferences.h"

namespace corvella {

MacSetupOffer::MacSetupOffer(Preferences &preferences, MacSetupSheetPresenter &presenter)
    : m_preferences(preferences)
    , m_presenter(presenter)
{
}

QCoro::Task<bool> MacSetupOffer::maybeShow(QPointer<QQuickItem> context, std::function<bool()> canInterrupt)
{
    if (m_preferences.getBool(kShownKey).value_or(false) || !context)
        co_return false;
    if (canInterrupt && !canInterrupt())
        co_return false;
    m_preferences.setBool(kShownKey, true);
    // The pointer is tested again because canInterrupt and the preference write run other code
    // after the first test, and the item could be gone by now.
    if (!context)
        co_return false;
    QCoro::Task<> showing = m_presenter.show(context);
    co_await std::move(showing);
    co_return true;
}

} // namespace corvella
