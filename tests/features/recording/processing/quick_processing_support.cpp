/*
 * Registers a QML singleton, ProcessingTest, through which QML tests open the processing screen
 * and decide how its transcription goes. install() swaps two providers in the scope: the session
 * source becomes a signed-in one, and the transcription becomes one that moves only when told to.
 * open() then starts an append and waits for its outcome, while complete() supplies the step that
 * can end it. install() has to come first, because the other calls work through the scope it
 * stores.
 */
#include "core/router/app_router.h"
#include "core/router/manual_auth_session_source.h"
#include "domain/capture/processing_requests.h"
#include "domain/transcription/recording/transcription_notifier.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>

// Test support for the processing screen: the transcription is replaced by one whose steps the QML tests set,
// the router sees a signed-in user, and the screen is opened the way the note page opens it.
namespace {

class DrivenTranscription : public corvella::TranscriptionNotifier
{
public:
    DrivenTranscription() : TranscriptionNotifier(corvella::TranscriptionServices{}) {}

    int appends = 0;

    // Nothing is transcribed: the call is counted and the state is left at transcribing until
    // complete() moves it on.
    QCoro::Task<void> appendToNote(QByteArray, corvella::Note, QString, std::optional<QString>, double) override
    {
        ++appends;
        setStep(corvella::TranscriptionStep::transcribing, std::nullopt);
        co_return;
    }

    void setStep(corvella::TranscriptionStep step, std::optional<QString> noteId)
    {
        corvella::TranscriptionState next = state();
        next.step = step;
        next.noteId = std::move(noteId);
        setState(next);
    }
};

class ProcessingTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int appends READ appends NOTIFY changed)
    Q_PROPERTY(QVariant result READ result NOTIFY changed)

public:
    int appends() const { return m_transcription ? m_transcription->appends : 0; }
    QVariant result() const { return m_result; }

    // Call before anything reads the router or the transcription.
    Q_INVOKABLE void install(QObject *anyQmlObject)
    {
        m_scope = corvella::ProviderScope::of(anyQmlObject);
        if (!m_scope)
            return;
        m_scope->overrideWith(corvella::authSessionSourceProvider, [](corvella::ProviderScope &) -> std::unique_ptr<corvella::AuthSessionSource> {
            return std::make_unique<corvella::ManualAuthSessionSource>(true);
        });
        m_scope->overrideWith(corvella::transcriptionProvider, [this](corvella::ProviderScope &) -> std::unique_ptr<corvella::TranscriptionNotifier> {
            auto transcription = std::make_unique<DrivenTranscription>();
            // The provider owns the object; this pointer only borrows it, and stays null until the
            // provider is first read and this factory runs.
            m_transcription = transcription.get();
            return transcription;
        });
    }

    // Opens the screen as the note page does; `result` becomes its outcome.
    Q_INVOKABLE void open()
    {
        // Clearing the result first lets a test tell a pending screen, with an invalid value, from
        // one that ended with true or false.
        m_result = {};
        emit changed();
        run(m_scope);
    }

    // The router's current location and the key of its top page.
    Q_INVOKABLE QString location() const { return router().location(); }
    Q_INVOKABLE QString topPageKey() const { return router().topPage().key; }
    Q_INVOKABLE QString topRequestId() const
    {
        return router().topPage().screenProperties.value(QStringLiteral("requestId")).toString();
    }
    Q_INVOKABLE bool back() { return router().maybePop(); }
    Q_INVOKABLE void goHome() { router().go(QStringLiteral("/")); }

    Q_INVOKABLE void complete(const QString &noteId)
    {
        // Reading the provider makes sure the factory has run, so m_transcription is set before
        // the next line uses it.
        m_scope->read(corvella::transcriptionProvider);
        m_transcription->setStep(corvella::TranscriptionStep::completed, noteId);
    }
    Q_INVOKABLE int step() const { return int(m_transcription->state().step); }

signals:
    void changed();

private:
    corvella::Router &router() const { return m_scope->read(corvella::appRouterProvider).router(); }

    QCoro::Task<void> run(QPointer<corvella::ProviderScope> scope)
    {
        // The screen may stay open for long, so this object could be destroyed during the wait;
        // the guarded pointer is checked before any member is touched.
        QPointer<ProcessingTestSupport> self(this);
        auto opening = corvella::ProcessingScreen::open(*scope, QByteArray("spoken words"), 3, corvella::Note());
        const bool appended = co_await std::move(opening);
        if (!self)
            co_return;
        m_result = appended;
        emit changed();
    }

    QPointer<corvella::ProviderScope> m_scope;
    DrivenTranscription *m_transcription = nullptr;
    QVariant m_result;
};

void installProcessingSupport()
{
    qmlRegisterSingletonInstance("ProcessingTest", 1, 0, "ProcessingTestSupport", new ProcessingTestSupport);
}

} // namespace

// Qt calls this while the application object is being constructed, so the singleton is registered
// before any test QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(installProcessingSupport)

#include "quick_processing_support.moc"
