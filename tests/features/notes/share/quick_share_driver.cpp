// Gives the share, minutes and download sheets' Qt Quick test its notes in the app's list, a fake clipboard
// and save dialog, a keychain in memory and a record of minutes saves, and keeps the app's data in a folder of
// the test's own.
#include <QQuickItem> // the messenger's header uses it without including it
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/minutes/minutes_save_queue.h"
#include "domain/notes/models/note.h"
#include "features/notes/share/qml/note_sharing_install.h"
#include "domain/notes/state/notes_providers.h"
#include "core/providers/platform_providers.h"
#include "keychain/in_memory_keychain_store.h"
#include "providers/provider_scope.h"
#include "share_target/fake_share_target.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariant>

using namespace corvella;

namespace {

// Has to contain co_return to be a coroutine at all. It ends at once without an error, so the
// queue sees a finished save and nothing is sent.
QCoro::Task<> noSave()
{
    co_return;
}

} // namespace

class ShareDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList copied READ copied)
    Q_PROPERTY(QStringList savedNames READ savedNames)
    Q_PROPERTY(QVariantList minutesSaves READ minutesSaves)

public:
    // The fakes are put in place before installNoteSharing is handed the scope, so what it reads
    // from these three providers is the fake and not the platform's own.
    explicit ShareDriver(QQmlEngine *engine)
        : m_engine(engine)
    {
        test::useUnreachableAppEnvironment(m_dir);
        QDir().mkpath(m_dir.filePath(QStringLiteral("saved")));
        ProviderScope *scope = ProviderScope::ofEngine(engine);
        // The scope owns the target and the driver keeps a bare pointer to it. That pointer stays
        // null until the provider is first built, which is why the methods below check it.
        scope->overrideWith(shareTargetProvider, [this](ProviderScope &) {
            auto target = std::make_unique<FakeShareTarget>();
            target->folder = m_dir.filePath(QStringLiteral("saved"));
            m_target = target.get();
            return target;
        });
        scope->overrideWith(keychainStoreProvider, [](ProviderScope &) { return std::make_unique<InMemoryKeychainStore>(); });
        scope->overrideWith(minutesSaveQueueProvider, [this](ProviderScope &) {
            // A save without a text is recorded as an invalid QVariant, which QML reads as
            // undefined, so a test can tell it from a save of an empty text.
            return std::make_unique<MinutesSaveQueue>([this](QString id, std::optional<QString> text) {
                m_minutesSaves << QVariantMap{{QStringLiteral("id"), id},
                                              {QStringLiteral("text"), text ? QVariant(*text) : QVariant()}};
                return noSave();
            });
        });
        installNoteSharing(*scope);
        AppToast::overrideStatusForTesting(QStringLiteral("online"));
    }

    QStringList copied() const { return m_target ? m_target->copied : QStringList(); }
    QStringList savedNames() const { return m_target ? m_target->suggestedNames : QStringList(); }
    QVariantList minutesSaves() const { return m_minutesSaves; }

    // A note over a plain row of today, put in the app's list of notes.
    Q_INVOKABLE QVariant listNote(const QVariantMap &columns)
    {
        const QVariant note = makeNote(columns);
        ProviderScope::ofEngine(m_engine)->read(notesProvider).edits().insertLocal(note.value<Note>());
        return note;
    }
    // Counts up even though it is const, so two notes made with default columns get different ids:
    // the first ends in 000000000001, the second in 000000000002.
    Q_INVOKABLE QVariant makeNote(const QVariantMap &columns) const
    {
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        QJsonObject row{{"id", QStringLiteral("00000000-0000-4000-8000-%1").arg(++m_count, 12, 10, QLatin1Char('0'))},
                        {"user_id", "u1"}, {"title", "Plan"}, {"refined_text", "Body"}, {"transcription_mode", "simple"},
                        {"created_at", now}, {"updated_at", now}};
        const QJsonObject extra = QJsonObject::fromVariantMap(columns);
        // Insert replaces, so the test's columns win over the defaults: {title: "X"} changes the
        // title and leaves "Body" as the text. A given id replaces the generated one, but the
        // count has moved on all the same.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        return QVariant::fromValue(Note::fromJson(row));
    }
    Q_INVOKABLE void removeNote(const QString &id) { ProviderScope::ofEngine(m_engine)->read(notesProvider).edits().removeLocal(id); }
    // An empty folder plays the dismissed dialog. Before the target is built the call has no
    // effect, and the target then starts with the "saved" folder.
    Q_INVOKABLE void setSaveDialogDismissed(bool dismissed)
    {
        if (m_target)
            m_target->folder = dismissed ? QString() : m_dir.filePath(QStringLiteral("saved"));
    }
    // Gives an empty string for a file that can't be opened as well as for an empty one, so a test
    // of empty content can't rely on it alone.
    Q_INVOKABLE QString savedFile(const QString &name) const
    {
        QFile file(QDir(m_dir.filePath(QStringLiteral("saved"))).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Clears the records but not the notes in the list, the files already saved or a dismissed
    // dialog. A test that dismissed the dialog must set it back itself.
    Q_INVOKABLE void reset()
    {
        if (m_target) {
            m_target->copied.clear();
            m_target->suggestedNames.clear();
        }
        m_minutesSaves.clear();
    }

private:
    // A reference, so the folder and its files stay when the engine deletes the driver.
    const QTemporaryDir &m_dir = test::folderUntilExit();
    QPointer<QQmlEngine> m_engine;
    FakeShareTarget *m_target = nullptr;
    QVariantList m_minutesSaves;
    mutable int m_count = 0;
};

static void registerShareDriver()
{
    // The engine calls this when QML first uses ShareDriver, and owns the result. The overrides
    // are made at that moment, not when the type is registered.
    qmlRegisterSingletonType<ShareDriver>("ShareTest", 1, 0, "ShareDriver",
                                          [](QQmlEngine *engine, QJSEngine *) -> QObject * { return new ShareDriver(engine); });
}
// Runs when the application object is constructed, so the type is known before any QML that
// imports ShareTest is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerShareDriver)

#include "quick_share_driver.moc"
