#include "domain/capture/recording_flow_control.h"

#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Shell");

// Starts the session without the record flow's checks, for a shell without the recorder's views.
class DirectRecordingStart final : public RecordingFlowControl
{
public:
    explicit DirectRecordingStart(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    QCoro::Task<bool> start() override
    {
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            co_return false;
        try {
            auto starting = recordingNotifier(*scope).startRecording();
            co_await std::move(starting);
            co_return true;
        } catch (...) {
            logLine(kTag, QStringLiteral("start recording failed: ") + currentExceptionText());
            co_return false;
        }
    }

    QCoro::Task<> finishWithoutAsking() override
    {
        // Finishing saves the take through the recorder, which is not there.
        logLine(kTag, QStringLiteral("finish asked without a recorder; nothing finished"));
        co_return;
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<RecordingFlowControl> recordingFlowControlProvider{
    "recordingFlowControlProvider",
    [](ProviderScope &scope) -> std::unique_ptr<RecordingFlowControl> { return std::make_unique<DirectRecordingStart>(scope); }};

} // namespace corvella
