/*
 * Collects a rating and a message, sends them through FeedbackServices and turns the outcome into
 * sheet state. choose sets the rating, send starts a numbered attempt with a time limit, and
 * runFeedbackSend awaits the submission. Either the coroutine or the limit timer ends the attempt
 * through finish, whichever comes first; m_sending and m_attempt keep the later one from ending it
 * again. After a success a second timer asks for the sheet to close, and dismissed cancels it.
 */
#include "features/settings/qml/feedback_sheet_state.h"

#include "core/analytics/analytics.h"
#include "core/api/account_api.h"
#include "core/api/api_providers.h"
#include "core/l10n/app_localizations.h"
#include "core/network/connectivity_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kFeedbackTag = QStringLiteral("Feedback");

// The app's: the network verdict and the backend client of the sheet's scope.
class ScopeFeedbackServices : public FeedbackServices
{
public:
    explicit ScopeFeedbackServices(ProviderScope &scope)
        : m_network(&scope.read(networkStatusProvider))
        , m_account(&scope.read(accountApiProvider))
        , m_analytics(&scope.read(analyticsProvider))
    {
    }

    NetworkStatus networkStatus() const override
    {
        // Online when the notifier is gone, so that send goes ahead and the submission itself
        // decides.
        return m_network ? m_network->state() : NetworkStatus::online;
    }

    QCoro::Task<> submit(QString message, int rating) override
    {
        QPointer<AccountApi> account = m_account;
        // Throwing matters here: a plain return would count as a stored row and be tracked.
        if (!account)
            throw std::runtime_error("feedback without a backend client");
        QCoro::Task<void> sending = account->submitFeedback(message, rating);
        co_await std::move(sending);
    }

    void track(const QString &event, const QVariantMap &properties) override
    {
        m_analytics->trackDetached(event, properties);
    }

    std::unique_ptr<TriageTimer> timer() override { return std::make_unique<QtTriageTimer>(); }

private:
    QPointer<NetworkStatusNotifier> m_network;
    QPointer<AccountApi> m_account;
    Analytics *m_analytics;
};

} // namespace

std::shared_ptr<FeedbackServices> appFeedbackServices(QObject *inScope)
{
    ProviderScope *scope = ProviderScope::of(inScope);
    if (!scope)
        return nullptr;
    // A failure to read the providers ends as null, which the sheet accepts: send then shows its
    // general failure message.
    try {
        return std::make_shared<ScopeFeedbackServices>(*scope);
    } catch (...) {
        logLine(kFeedbackTag, QStringLiteral("sheet without its services: ") + currentExceptionText());
        return nullptr;
    }
}

FeedbackSheetState::FeedbackSheetState(QObject *parent)
    : QObject(parent)
{
}

FeedbackSheetState::~FeedbackSheetState() = default;

void FeedbackSheetState::setServices(std::shared_ptr<FeedbackServices> services)
{
    m_services = std::move(services);
}

void FeedbackSheetState::componentComplete()
{
    if (!m_services)
        m_services = appFeedbackServices(this);
}

void FeedbackSheetState::choose(int rating)
{
    // Out-of-range values leave the earlier choice standing; 0, the unset value, cannot be chosen
    // again.
    if (rating < 1 || rating > 5)
        return;
    m_rating = rating;
    m_error.clear();
    emit formChanged();
}

void FeedbackSheetState::send(const QString &message)
{
    if (!canSend())
        return;
    if (m_services && m_services->networkStatus() == NetworkStatus::offline) {
        m_error = l10nText(QStringLiteral("This needs the internet. Try again once you're connected."),
                           QStringLiteral("ဒီလုပ်ဆောင်ချက်အတွက် အင်တာနက် လိုအပ်ပါတယ်။ ချိတ်ဆက်ပြီးမှ ထပ်စမ်းကြည့်ပါ။"));
        emit formChanged();
        return;
    }
    m_sending = true;
    m_error.clear();
    emit formChanged();
    // Each send gets its own number. If attempt 1 times out and the user sends again, m_attempt is
    // 2, so a late reply to attempt 1 no longer matches and cannot end attempt 2.
    const quint64 attempt = ++m_attempt;
    if (m_services) {
        m_limit = m_services->timer();
        m_limit->start(kSendLimit, [this, attempt] {
            if (attempt == m_attempt && m_sending)
                finish(false, true);
        });
    }
    // Trimming makes a message of blanks empty, which is tracked as has_message false. The rating
    // goes by value, so a choose during the wait does not alter what is sent.
    runFeedbackSend(QPointer<FeedbackSheetState>(this), message.trimmed(), m_rating);
}

QCoro::Task<> runFeedbackSend(QPointer<FeedbackSheetState> sheet, QString message, int rating)
{
    const std::shared_ptr<FeedbackServices> services = sheet->m_services;
    // QCoro tasks start at once, so this runs inside send, with the object alive and m_attempt
    // still the number just given.
    const quint64 attempt = sheet->m_attempt;
    bool ok = false;
    if (services) {
        try {
            co_await services->submit(message, rating);
            ok = true;
        } catch (...) {
            logLine(kFeedbackTag, QStringLiteral("sending failed: ") + currentExceptionText());
        }
    }
    // Only a stored row counts, whether or not the sheet is still there to thank the user.
    if (ok) {
        const QVariantMap properties{{QStringLiteral("rating"), rating}, {QStringLiteral("has_message"), !message.isEmpty()}};
        services->track(QStringLiteral("feedback_submitted"), properties);
    }
    // m_sending covers a timeout without a new send: the number still matches then, but finish has
    // already run.
    if (!sheet || !sheet->m_shown || attempt != sheet->m_attempt || !sheet->m_sending)
        co_return;
    sheet->finish(ok, false);
}

void FeedbackSheetState::finish(bool ok, bool timedOut)
{
    if (m_limit)
        m_limit->cancel();
    m_sending = false;
    if (ok) {
        // Nothing resets m_sent, so canSend stays false from here on.
        m_sent = true;
        emit formChanged();
        if (m_services) {
            m_close = m_services->timer();
            m_close->start(kCloseDelay, [this] {
                if (m_shown)
                    emit closeRequested();
            });
        }
        return;
    }
    m_error = timedOut ? l10nText(QStringLiteral("Sending is taking too long. Check your connection and try again."),
                                  QStringLiteral("ပို့တာ အရမ်းကြာနေပါတယ်။ အင်တာနက်ကို စစ်ပြီး ထပ်ပို့ကြည့်ပါ။"))
                       : l10nText(QStringLiteral("Couldn't send feedback. Please try again."),
                                  QStringLiteral("အကြံပြုချက် ပို့လို့ မရပါဘူး။ ထပ်မံကြိုးစားကြည့်ပါ။"));
    emit formChanged();
}

void FeedbackSheetState::dismissed()
{
    m_shown = false;
    if (m_close)
        m_close->cancel();
}

} // namespace corvella
