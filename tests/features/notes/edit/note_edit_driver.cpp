// Drives the note page's edit mode and overflow menu from a Qt Quick test, over the note page's world
// without a backend: the column writes are recorded, can be held until the test lets them answer, or
// refused.
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "features/notes/edit/qml/note_column_writer.h"
#include "features/notes/edit/qml/note_edit_install.h"
#include "features/notes/overflow/qml/note_overflow_install.h"
#include "features/notes/providers/note_inline_edit_provider.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QQmlEngine>

using namespace corvella;
using namespace corvella::testing;

namespace {

class RecordingWriter : public NoteColumnWriter
{
    Q_OBJECT
public:
    QStringList writes;
    bool hold = false;
    bool refuse = false;

    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        writes.append(QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact)));
        if (hold) {
            auto released = nextEmission(this, &RecordingWriter::release);
            // False when this fake went away while the write was held: touch nothing of it.
            if (!co_await released)
                co_return std::nullopt;
        }
        if (refuse)
            throw std::runtime_error("permission denied");
        Q_UNUSED(noteId)
        co_return std::nullopt;
    }
    QCoro::Task<> refreshOne(QString) override { co_return; }

signals:
    void release();
};

} // namespace

class NoteEditDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList writes READ writes)
public:
    explicit NoteEditDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        installNoteEditMode(*scope);
        installNoteOverflowMenu(*scope);
        // The world's fakes go in after the parts, so that transcribing again is counted rather than run.
        m_world.install(*scope);
        scope->overrideWith(noteColumnWriterProvider, [this](ProviderScope &) -> std::unique_ptr<NoteColumnWriter> {
            auto made = std::make_unique<RecordingWriter>();
            m_writer = made.get();
            return made;
        });
        scope->read(noteColumnWriterProvider);
    }

    QStringList writes() const { return m_writer->writes; }
    Q_INVOKABLE void holdSaves(bool hold) { m_writer->hold = hold; }
    Q_INVOKABLE void refuseSaves(bool refuse) { m_writer->refuse = refuse; }
    Q_INVOKABLE void releaseSave() { emit m_writer->release(); }
    Q_INVOKABLE void goOffline() { m_world.connectivity->goOffline(); }
    Q_INVOKABLE void goOnline() { m_world.connectivity->setKinds({ConnectionKind::wifi}); }
    Q_INVOKABLE bool inlineEditDirty(const QString &noteId)
    {
        const std::optional<NoteInlineEdit> &edit = m_scope->read(noteInlineEditProvider, noteId).edit();
        return edit && edit->dirty;
    }

    // A simple note with refined text ("simple"), the same with an overview ("simpleWithOverview"), or one
    // without any text ("empty").
    Q_INVOKABLE void listNote(const QString &id, const QString &kind)
    {
        NoteFields fields;
        if (kind.startsWith(QStringLiteral("simple"))) {
            fields.originalText = QStringLiteral("heard words");
            fields.refinedText = QStringLiteral("Plain words of the note.");
            fields.transcriptionMode = QStringLiteral("simple");
        }
        if (kind == QStringLiteral("simpleWithOverview"))
            fields.summary = QStringLiteral("What was decided.");
        m_world.source.server.append(detailNote(id, std::move(fields)));
    }
    Q_INVOKABLE void loadList() { awaitTask(m_scope->read(notesProvider).start(QStringLiteral("u1"))); }
    Q_INVOKABLE bool listed(const QString &id)
    {
        for (const Note &note : m_scope->read(notesProvider).notes()) {
            if (note.id() == id)
                return true;
        }
        return false;
    }

private:
    ProviderScope *m_scope;
    NoteDetailWorld m_world;
    RecordingWriter *m_writer = nullptr;
};

static void registerNoteEditDriver()
{
    qmlRegisterSingletonType<NoteEditDriver>("NoteEditTest", 1, 0, "NoteEditDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteEditDriver(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerNoteEditDriver)

#include "note_edit_driver.moc"
