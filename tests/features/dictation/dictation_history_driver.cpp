// Drives the dictation history's Qt Quick test: the stand-in backend with a signed-in user, the app's
// dictation history and vocabulary on the test's own files, and a clipboard the test reads.
#include "await_task.h"
#include "core/l10n/current_app_locale.h"
#include "dictation_history_scope.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "providers/provider_scope.h"
#include "share_target/fake_share_target.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

// Gives a QML test a singleton that prepares the history's providers, adds takes and reads back
// what came of them. install() has to succeed first: it starts the backend, signs the user in and
// sets the overrides that the repositories, the client and the clipboard come from. Later calls
// reach the repositories through the same scope as the views and wait for each task, so the QML
// test can call them like plain functions. The startup hook at the end registers the singleton
// before any QML is loaded.
class DictationHistoryDriver : public QObject
{
    Q_OBJECT
public:
    explicit DictationHistoryDriver(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    // Before the views first read the history: a signed-in user of the stand-in, files of the test's own.
    Q_INVOKABLE bool install()
    {
        // The scope is null when the engine has none; install() then fails before it touches the
        // backend.
        if (!m_scope || !m_backend.start())
            return false;
        m_client = test::installDictationHistoryScope(*m_scope, m_backend, QStringLiteral("quill@example.com"), m_dir.path(), m_userId);
        // The scope owns the target, and the driver keeps a plain pointer to read it. The pointer
        // is set when the provider is first read, so copied() is an empty list until then.
        m_scope->overrideWith(shareTargetProvider, [this](ProviderScope &) -> std::unique_ptr<ShareTarget> {
            auto target = std::make_unique<FakeShareTarget>();
            m_clipboard = target.get();
            return target;
        });
        return !m_userId.isEmpty();
    }
    Q_INVOKABLE void addWritten(const QString &text, double seconds)
    {
        awaitTask(m_scope->read(dictationRepositoryProvider).addWritten(QStringLiteral("TextEdit"), DictationOutput(), std::nullopt, text, seconds));
    }
    Q_INVOKABLE void addFailed()
    {
        awaitTask(m_scope->read(dictationRepositoryProvider).addFailed(QStringLiteral("Mail"), QByteArray("fLaC-bytes"),
                                                                         QStringLiteral("audio/flac"), 2));
    }
    // The stand-in's transcript of the next clip.
    Q_INVOKABLE bool transcribeAs(const QString &text)
    {
        return m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 200},
                                                 {"body", QJsonObject{{"transcript", text}, {"spokenLanguage", "English"}}}});
    }
    Q_INVOKABLE int serverRows()
    {
        // Asks the backend's table through the signed-in client, not the repository, so the count
        // shows what reached the server.
        return int(awaitTask(m_client->from(QStringLiteral("dictations")).select().execute()).data.toArray().size());
    }
    Q_INVOKABLE QStringList terms()
    {
        QStringList terms;
        for (const VocabularyTerm &term : awaitTask(m_scope->read(vocabularyRepositoryProvider).list()).terms)
            terms << term.term;
        return terms;
    }
    Q_INVOKABLE void setLanguage(const QString &code) { setCurrentAppLocale(code); }
    Q_INVOKABLE QStringList copied() const { return m_clipboard ? m_clipboard->copied : QStringList(); }

private:
    QPointer<ProviderScope> m_scope;
    test::BackendFixture m_backend;
    QTemporaryDir m_dir;
    BackendClient *m_client = nullptr;
    QString m_userId;
    FakeShareTarget *m_clipboard = nullptr;
};

void startDictationHistoryTest()
{
    // Static, so the folder lasts as long as the process and not just this call.
    static QTemporaryDir dir;
    test::useUnreachableAppEnvironment(dir);
    qmlRegisterSingletonType<DictationHistoryDriver>("DictationHistoryTest", 1, 0, "DictationHistoryDriver",
                                                     [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                                         return new DictationHistoryDriver(ProviderScope::ofEngine(engine));
                                                     });
}

} // namespace

// Runs while the application object is being constructed, which is early enough for the import to
// resolve in the test's QML.
Q_COREAPP_STARTUP_FUNCTION(startDictationHistoryTest)

#include "dictation_history_driver.moc"
