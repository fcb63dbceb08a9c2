// The body card's views run against a backend address where nothing answers: the note's player and the
// title function are created but never reach a server. The parts the body hands work to (rewriting, the
// diagnostics sheet, the speaker names) are recorders the test reads through NoteBodyDriver.
#include "features/notes/body/qml/note_body_seams.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

static void useUnreachableBackend()
{
    // Static, because QTemporaryDir deletes its directory when destroyed; a plain local would
    // remove it as soon as this function returned.
    static QTemporaryDir dir;
    corvella::test::useUnreachableAppEnvironment(dir);
}
// Runs while the application object is being constructed, so the environment is in place before a
// test's QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(useUnreachableBackend)

namespace {

// One record shared by the three recorders below, which hold references to it. The driver owns it
// and so has to outlive them.
struct BodyRecord
{
    QStringList rewritten;
    QStringList diagnostics;
    QStringList confirmed;
    QStringList suggestionsAskedFor;
};

class RecordingRewriter : public NoteRewriter
{
public:
    explicit RecordingRewriter(BodyRecord &record)
        : m_record(record)
    {
    }
    bool offered = false;
    bool available() const override { return offered; }
    void rewrite(QPointer<QQuickItem>, Note note) override { m_record.rewritten.append(note.id()); }

private:
    BodyRecord &m_record;
};

class RecordingDiagnostics : public AudioDiagnosticsOpener
{
public:
    explicit RecordingDiagnostics(BodyRecord &record)
        : m_record(record)
    {
    }
    void show(QPointer<QQuickItem>, QString noteId) override { m_record.diagnostics.append(noteId); }

private:
    BodyRecord &m_record;
};

class RecordingNaming : public SpeakerNaming
{
public:
    explicit RecordingNaming(BodyRecord &record)
        : m_record(record)
    {
    }
    // The test's user sees who spoke.
    std::optional<bool> whoSpokeVisible() const override { return true; }
    void maybeSuggestNames(Note note) override { m_record.suggestionsAskedFor.append(note.id()); }
    void confirm(QPointer<QQuickItem>, Note, QString label, QString suggested) override
    {
        // Joins both values into one string so that QML can compare a plain list: label "Voice 1"
        // with suggestion "Aung" gives "Voice 1|Aung".
        m_record.confirmed.append(label + QLatin1Char('|') + suggested);
    }

private:
    BodyRecord &m_record;
};

} // namespace

// Replaces the body's three seams in the engine's provider scope and shows QML what they were
// asked. The properties have no change signal, so a test has to read them again after acting
// instead of relying on a binding.
class NoteBodyDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList rewritten READ rewritten)
    Q_PROPERTY(QStringList diagnostics READ diagnostics)
    Q_PROPERTY(QStringList confirmed READ confirmed)
    Q_PROPERTY(QStringList suggestionsAskedFor READ suggestionsAskedFor)
public:
    explicit NoteBodyDriver(ProviderScope *scope)
    {
        scope->overrideWith(noteRewriterProvider, [this](ProviderScope &) -> std::unique_ptr<NoteRewriter> {
            auto made = std::make_unique<RecordingRewriter>(m_record);
            // The scope receives ownership; this plain pointer is kept only to switch the offer
            // later, and is valid only while the scope keeps the rewriter.
            m_rewriter = made.get();
            return made;
        });
        scope->overrideWith(audioDiagnosticsOpenerProvider, [this](ProviderScope &) -> std::unique_ptr<AudioDiagnosticsOpener> {
            return std::make_unique<RecordingDiagnostics>(m_record);
        });
        scope->overrideWith(speakerNamingProvider, [this](ProviderScope &) -> std::unique_ptr<SpeakerNaming> {
            return std::make_unique<RecordingNaming>(m_record);
        });
        // Has the rewriter made now, which sets m_rewriter. Otherwise offerRewrite, called before
        // a view had read the provider, would go through a null pointer.
        scope->read(noteRewriterProvider);
    }

    QStringList rewritten() const { return m_record.rewritten; }
    QStringList diagnostics() const { return m_record.diagnostics; }
    QStringList confirmed() const { return m_record.confirmed; }
    QStringList suggestionsAskedFor() const { return m_record.suggestionsAskedFor; }

    // Assigns into the existing record, so the recorders' references stay valid.
    Q_INVOKABLE void clear() { m_record = BodyRecord(); }
    // Whether rewriting is offered: off, as it is until the rewrite part exists, unless the test says.
    Q_INVOKABLE void offerRewrite(bool offered)
    {
        // Changed before the signal goes out, so a view that asks available() in response gets the
        // new value.
        m_rewriter->offered = offered;
        emit m_rewriter->changed();
    }

private:
    BodyRecord m_record;
    RecordingRewriter *m_rewriter = nullptr;
};

static void registerNoteBodyDriver()
{
    // QML calls this on the engine's first use of the singleton, so the overrides apply only from
    // then on. A test should touch the driver before it creates the body's views.
    qmlRegisterSingletonType<NoteBodyDriver>("NoteBodyTest", 1, 0, "NoteBodyDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteBodyDriver(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerNoteBodyDriver)

#include "note_body_quick_setup.moc"
