// Drives the note widgets from a Qt Quick test: fakes for the live recording state and the per-note actions,
// the reduced-motion preference, a local audio store in a folder of the test's own and a desktop opener that
// only records what it was asked to open.
#include "core/motion/motion_preference.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/audio/store/standalone_audio_surroundings.h"
#include "domain/notes/presentation/note_card_actions.h"
#include "domain/notes/presentation/note_live_status.h"
#include "features/notes/widgets/note_source_views.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

// Only the save state is scripted; everything else keeps the base class's behaviour.
class ScriptedLiveStatus : public NoteLiveStatus
{
public:
    QHash<QString, NoteCardSaveState> saves;

    std::optional<NoteCardSaveState> saveState(const QString &noteId) const override
    {
        // A note without an entry must give no state at all; value() alone would return a default
        // state, which reads as a save in progress or done.
        if (!saves.contains(noteId))
            return std::nullopt;
        return saves.value(noteId);
    }
};

// Counts the requests and answers none, so no follow-up action is asked of the card.
class CountingActions : public NoteCardActions
{
public:
    int sheets = 0;
    int menus = 0;
    QCoro::Task<NoteCardAction> openActions(QPointer<QObject>, Note) override
    {
        ++sheets;
        co_return NoteCardAction::none;
    }
    QCoro::Task<NoteCardAction> showMenuAt(QPointer<QObject>, Note, QPointF) override
    {
        ++menus;
        co_return NoteCardAction::none;
    }
};

} // namespace

class NoteWidgetsDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int sheets READ sheets)
    Q_PROPERTY(int menus READ menus)
    Q_PROPERTY(QStringList opened READ opened)
public:
    explicit NoteWidgetsDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // The path is copied into the factory, which runs only when the audio store is first read.
        // The folder itself is removed with the driver, as QTemporaryDir does by default.
        const QString folder = m_dir.path();
        m_scope->overrideWith(localAudioStoreProvider, [folder](ProviderScope &) {
            return std::make_unique<LocalAudioStore>(
                folder, std::make_unique<StandaloneAudioSurroundings>([] { return Timestamp::now(); }));
        });
        m_scope->overrideWith(noteLiveStatusProvider, [this](ProviderScope &) {
            auto made = std::make_unique<ScriptedLiveStatus>();
            m_live = made.get();
            return std::unique_ptr<NoteLiveStatus>(std::move(made));
        });
        m_scope->overrideWith(noteCardActionsProvider, [this](ProviderScope &) {
            auto made = std::make_unique<CountingActions>();
            m_actions = made.get();
            return std::unique_ptr<NoteCardActions>(std::move(made));
        });
        // Makes both fakes now, which sets m_live before tickUpload uses it unchecked. The audio
        // store is not read here and is made on first use.
        m_scope->read(noteLiveStatusProvider);
        m_scope->read(noteCardActionsProvider);
        // The opener is shared by all of NoteSources and holds this driver, so the destructor has
        // to clear it; otherwise a later open would call into a destroyed object.
        NoteSources::setOpenerForTesting([this](const QUrl &url) {
            m_opened.append(url.toString());
            return m_openerWorks;
        });
    }
    ~NoteWidgetsDriver() override { NoteSources::setOpenerForTesting({}); }

    int sheets() const { return m_actions ? m_actions->sheets : 0; }
    int menus() const { return m_actions ? m_actions->menus : 0; }
    QStringList opened() const { return m_opened; }

    // Call between tests, since the singleton lives as long as its engine. Save states set by
    // tickUpload are kept, so a test that needs a note without one should use a fresh id.
    Q_INVOKABLE void reset()
    {
        if (m_actions)
            m_actions->sheets = m_actions->menus = 0;
        m_opened.clear();
        m_openerWorks = true;
        setReducedMotion(false);
    }
    // With false the opener reports failure, but the address is still added to opened.
    Q_INVOKABLE void setOpenerWorks(bool works) { m_openerWorks = works; }
    // Writes to the scope's own preference, not to a fake, so everything that reads it there sees
    // the change until reset turns it off.
    Q_INVOKABLE void setReducedMotion(bool reduced) { m_scope->read(motionPreferenceProvider).setReduced(reduced); }
    // The state is stored before the signal, because a listener reads it back through saveState
    // while handling the signal. Progress is a fraction: 0.2 stands for 20%.
    Q_INVOKABLE void tickUpload(const QString &noteId, double progress)
    {
        m_live->saves[noteId] = {NoteCardSaveStep::uploading, progress};
        emit m_live->noteChanged(noteId);
    }

private:
    ProviderScope *m_scope;
    QTemporaryDir m_dir;
    ScriptedLiveStatus *m_live = nullptr;
    CountingActions *m_actions = nullptr;
    QStringList m_opened;
    bool m_openerWorks = true;
};

static void registerNoteWidgetsDriver()
{
    // The scope comes from the engine that asks, so the fakes go into the same scope the widgets
    // under test read from.
    qmlRegisterSingletonType<NoteWidgetsDriver>("NoteWidgetsTest", 1, 0, "NoteWidgetsDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteWidgetsDriver(ProviderScope::ofEngine(engine));
    });
}
// Registers the type as the application starts, so no main function has to call it.
Q_COREAPP_STARTUP_FUNCTION(registerNoteWidgetsDriver)

#include "note_widgets_driver.moc"
