// Drives a note's version history from a Qt Quick test: the versions come from a list the test fills, and
// the note's column writes are recorded.
#include "features/notes/edit/qml/note_column_writer.h"
#include "domain/notes/versions/note_versions.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QQmlEngine>

using namespace corvella;

namespace {

// Keeps the versions in memory. Neither coroutine waits for anything, so a call is finished when
// it returns.
class ListedVersions : public NoteVersionsRepository
{
public:
    ListedVersions()
        : NoteVersionsRepository(nullptr)
    {
    }
    // Returned by list in this order. An insert goes to the front but addVersion appends, so a
    // test that wants the newest first must add it first.
    QList<QJsonObject> rows;
    // The rows as the caller passed them, before insert adds an id and a time.
    QList<QJsonObject> inserted;

    QCoro::Task<QList<QJsonObject>> list(QString) override
    {
        // A copy: what a coroutine returns of a member may be moved out of it.
        const QList<QJsonObject> listed = rows;
        co_return listed;
    }
    // Fills in what the caller leaves to the store. The id counts the rows before the new one is
    // added: with two rows present it becomes "v3", so a test should not use that id itself. The
    // fixed time keeps what is shown repeatable.
    QCoro::Task<> insert(QJsonObject row) override
    {
        inserted.append(row);
        row.insert(QStringLiteral("id"), QStringLiteral("v%1").arg(rows.size() + 1));
        row.insert(QStringLiteral("created_at"), QStringLiteral("2026-06-03T09:05:00Z"));
        rows.prepend(row);
        co_return;
    }
};

// Records each write as compact JSON. QJsonObject keeps its keys sorted, so the text does not
// depend on the order in which columns were set. The note's id is not recorded, and the caller
// gets no updated note back.
class RecordingWriter : public NoteColumnWriter
{
public:
    QStringList writes;
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject columns) override
    {
        writes.append(QString::fromUtf8(QJsonDocument(columns).toJson(QJsonDocument::Compact)));
        co_return std::nullopt;
    }
    QCoro::Task<> refreshOne(QString) override { co_return; }
};

} // namespace

class NoteVersionsDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList writes READ writes)
    Q_PROPERTY(int kept READ kept)
public:
    explicit NoteVersionsDriver(ProviderScope *scope)
    {
        scope->overrideWith(noteVersionsRepositoryProvider, [this](ProviderScope &) -> std::unique_ptr<NoteVersionsRepository> {
            auto made = std::make_unique<ListedVersions>();
            // The scope owns the fake; the driver only borrows it.
            m_versions = made.get();
            return made;
        });
        scope->overrideWith(noteColumnWriterProvider, [this](ProviderScope &) -> std::unique_ptr<NoteColumnWriter> {
            auto made = std::make_unique<RecordingWriter>();
            m_writer = made.get();
            return made;
        });
        // Reading makes both fakes at once. Until then the two pointers are null, and the methods
        // below use them without a check.
        scope->read(noteVersionsRepositoryProvider);
        scope->read(noteColumnWriterProvider);
    }

    QStringList writes() const { return m_writer->writes; }
    // How many versions the history kept itself (the text a restore replaced).
    int kept() const { return int(m_versions->inserted.size()); }

    // An empty style name is stored as JSON null, like the style id, and not as an empty text.
    Q_INVOKABLE void addVersion(const QString &id, const QString &text, const QString &styleName, const QString &createdAt)
    {
        QJsonObject row{{"id", id}, {"refined_text", text}, {"language", "en"}, {"style_id", QJsonValue()},
                        {"style_name", styleName.isEmpty() ? QJsonValue() : QJsonValue(styleName)}, {"created_at", createdAt}};
        m_versions->rows.append(row);
    }
    Q_INVOKABLE QVariant note(const QString &id, const QString &refined)
    {
        NoteFields fields;
        fields.id = id;
        fields.userId = QStringLiteral("u1");
        fields.title = QStringLiteral("Garden");
        fields.refinedText = refined;
        fields.language = QStringLiteral("en");
        return QVariant::fromValue(Note(std::move(fields)));
    }

private:
    ListedVersions *m_versions = nullptr;
    RecordingWriter *m_writer = nullptr;
};

static void registerNoteVersionsDriver()
{
    // The engine makes the driver when QML first uses it, so the fakes are in place only from then
    // on. The engine must already have its scope attached.
    qmlRegisterSingletonType<NoteVersionsDriver>("NoteVersionsTest", 1, 0, "NoteVersionsDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteVersionsDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs when the application object is constructed, so the type is registered before a test's QML
// is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerNoteVersionsDriver)

#include "note_versions_driver.moc"
