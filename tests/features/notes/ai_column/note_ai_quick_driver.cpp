// Drives the note page with its AI parts from a Qt Quick test: notes listed without a backend, the column,
// toolbar, ask bar, AI block and suggestions installed as the app installs them, the analytics recorded and
// the reduced-motion preference switched.
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "core/motion/motion_preference.h"
#include "features/notes/ai_column/note_ai_column_install.h"
#include "features/notes/ai_on_note/note_ai_activity_install.h"
#include "domain/notes/presentation/note_live_status.h"
#include "features/notes/suggestions/note_suggestions_install.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;
using namespace corvella::testing;

namespace {

class IdleLiveStatus : public NoteLiveStatus
{
public:
    VoiceMemoTranscribeState transcribeState(const QString &) const override
    {
        return VoiceMemoTranscribeState{VoiceMemoTranscribeStep::idle};
    }
};

} // namespace

class NoteAiDriver : public QObject
{
    Q_OBJECT
public:
    explicit NoteAiDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        m_world.install(*scope);
        scope->overrideWith(noteLiveStatusProvider, [](ProviderScope &) -> std::unique_ptr<NoteLiveStatus> {
            return std::make_unique<IdleLiveStatus>();
        });
        installNoteAiColumn(*scope);
        installNoteAiActivity(*scope);
        installNoteSuggestionsStrip(*scope);
    }

    // "simple": a note with text; "memo": no text yet, a recording in the cloud.
    Q_INVOKABLE void listNote(const QString &id, const QString &kind)
    {
        NoteFields fields;
        if (kind == QStringLiteral("memo")) {
            fields.audioStoragePath = QStringLiteral("u1/") + id + QStringLiteral(".m4a");
        } else {
            fields.originalText = QStringLiteral("Plain words of the note.");
        }
        m_world.source.server.append(detailNote(id, std::move(fields)));
    }
    Q_INVOKABLE void loadList() { awaitTask(m_scope->read(notesProvider).start(QStringLiteral("u1"))); }
    // The names of the analytics events sent so far.
    Q_INVOKABLE QStringList events() const
    {
        QStringList names;
        if (m_world.analytics) {
            for (const auto &event : std::as_const(m_world.analytics->events))
                names.append(event.first);
        }
        return names;
    }
    Q_INVOKABLE QVariantMap lastEventParameters() const
    {
        return m_world.analytics && !m_world.analytics->events.isEmpty() ? m_world.analytics->events.last().second : QVariantMap();
    }
    Q_INVOKABLE void setReducedMotion(bool reduced) { m_scope->read(motionPreferenceProvider).setReduced(reduced); }

private:
    ProviderScope *m_scope;
    NoteDetailWorld m_world;
};

static void useUnreachableBackend()
{
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
}
Q_COREAPP_STARTUP_FUNCTION(useUnreachableBackend)

static void registerNoteAiDriver()
{
    qmlRegisterSingletonType<NoteAiDriver>("NoteAiTest", 1, 0, "NoteAiDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteAiDriver(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerNoteAiDriver)

#include "note_ai_quick_driver.moc"
