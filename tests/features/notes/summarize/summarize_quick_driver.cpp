// Drives the note page's summary views from a Qt Quick test: the notes list without a backend, with the notes a
// test asks for, and the summary flow and import banner installed as the app installs them.
#include "../detail/note_detail_world.h"
#include "await_task.h"
#include "features/notes/import_banner/import_banner_install.h"
#include "features/notes/summarize/note_summarize_install.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace corvella;
using namespace corvella::testing;

class SummarizeQuickDriver : public QObject
{
    Q_OBJECT
public:
    explicit SummarizeQuickDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        m_world.install(*scope);
        installNoteSummarize(*scope);
        installImportStatusBanner(*scope);
    }

    // Notes by kind: "long" (a simple note of 600 code points), "short" (599), "summarized" (simple mode with
    // an overview), "pending" (to be summarised, still processing, with text), "importing" (no text, processing,
    // a 100 s recording), "importFailed" (no text, failed, no audio).
    Q_INVOKABLE void listNote(const QString &id, const QString &kind) { m_world.source.server.append(noteOfKind(id, kind)); }
    Q_INVOKABLE void loadList() { awaitTask(m_scope->read(notesProvider).start(QStringLiteral("u1"))); }
    Q_INVOKABLE QVariant note(const QString &id, const QString &kind) { return QVariant::fromValue(noteOfKind(id, kind)); }

private:
    static Note noteOfKind(const QString &id, const QString &kind)
    {
        NoteFields fields;
        if (kind == QStringLiteral("long") || kind == QStringLiteral("short")) {
            const int length = kind == QStringLiteral("long") ? 600 : 599;
            fields.originalText = QString(length, QLatin1Char('w'));
        } else if (kind == QStringLiteral("summarized")) {
            fields.originalText = QStringLiteral("Words of a meeting.");
            fields.transcriptionMode = QStringLiteral("simple");
            fields.summary = QStringLiteral("What was decided.");
        } else if (kind == QStringLiteral("pending")) {
            fields.originalText = QStringLiteral("Words of a meeting.");
            fields.transcriptionMode = QStringLiteral("summary");
            fields.transcriptionStatus = QStringLiteral("processing");
        } else if (kind == QStringLiteral("importing")) {
            fields.transcriptionStatus = QStringLiteral("processing");
            fields.audioDurationSeconds = 100.0;
        } else if (kind == QStringLiteral("importFailed")) {
            fields.transcriptionStatus = QStringLiteral("failed");
        }
        return detailNote(id, std::move(fields));
    }

    ProviderScope *m_scope;
    NoteDetailWorld m_world;
};

static void registerSummarizeQuickDriver()
{
    qmlRegisterSingletonType<SummarizeQuickDriver>("SummarizeTest", 1, 0, "SummarizeDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new SummarizeQuickDriver(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerSummarizeQuickDriver)

#include "summarize_quick_driver.moc"
