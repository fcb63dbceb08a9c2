/*
 * Lets QML tests run the document, YouTube and text note screens on fakes held by one singleton
 * driver. A test attaches the fakes to a screen's state, and an import request then parks in a
 * shared gate until release() lets it end with a note id or an error. Text notes skip the gate and
 * go straight into an in-memory list. What happened is kept in the driver's members and made known
 * through the single signal changed, and reset() clears it between cases.
 */
#include "features/imports/document/document_import_state.h"
#include "features/imports/paste_refine/paste_refine_state.h"
#include "features/imports/paste_refine/text_note_style_seam.h"
#include "features/imports/youtube/youtube_import_state.h"
#include "import_screen_fakes.h"

#include "backend_client/backend_errors.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;
using namespace corvella::test;

namespace {

// Puts fakes behind the import screens' states: a request the test ends when it likes, with the outcome it
// chooses, and a record of where the run ended up.
class CaptureDriver;

// Always online, with no guest limit, style or analytics.
class OnlineSession : public TextNoteSession
{
public:
    bool isOnline() const override { return true; }
    std::optional<int> reachedGuestLimit() const override { return std::nullopt; }
    std::optional<QString> styleId() const override { return std::nullopt; }
    void track(const QString &, const QVariantMap &) override {}
};

// Refines a text to its capitals under one title.
class UpperCaseRewriter : public TextNoteRewriter
{
public:
    QCoro::Task<RefineResult> refine(QString, std::optional<QString>, QString text) override
    {
        // Only the text is filled in, so "abc" comes back as "ABC" with the other fields at their
        // defaults.
        RefineResult result;
        result.text = text.toUpper();
        co_return result;
    }
    QCoro::Task<QString> generateTitle(QString) override { co_return QStringLiteral("Title"); }
    void embed(const QString &, const QString &) override {}
};

// The driver's list of notes: every saved text is one entry, its latest text.
class ListedNotes : public TextNoteStore
{
public:
    explicit ListedNotes(CaptureDriver &driver)
        : m_driver(driver)
    {
    }
    // This and updateColumns() are defined after CaptureDriver, because their bodies need its
    // members and it is only declared at this point.
    QCoro::Task<Note> createNote(Note note) override;
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override;
    // Nothing to do: the driver's list is already changed by createNote() and updateColumns().
    void replaceLocal(const Note &) override {}
    // The entry stays listed. Ids are derived from positions in the list, so taking one out would
    // shift the notes behind it.
    QCoro::Task<> deleteNote(QString) override { co_return; }

private:
    CaptureDriver &m_driver;
};

class CaptureDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int calls READ calls NOTIFY changed)
    Q_PROPERTY(QStringList opened READ opened NOTIFY changed)
    Q_PROPERTY(QStringList announced READ announced NOTIFY changed)
    Q_PROPERTY(QStringList sent READ sent NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(QString location READ location NOTIFY changed)

public:
    int calls() const { return m_gate.calls; }
    QStringList opened() const { return m_recorded.opened; }
    QStringList announced() const { return m_recorded.announced; }
    QStringList sent() const { return m_gate.sent; }
    QStringList notes() const { return m_notes; }
    QString location() const { return m_location; }

    // Clears the records and the chosen outcomes, but does not end a request that is still waiting
    // in the gate; that takes release().
    Q_INVOKABLE void reset()
    {
        m_gate.calls = 0;
        m_gate.sent.clear();
        m_recorded = RecordedTargets();
        m_failStatus = 0;
        m_pickPath.clear();
        m_notes.clear();
        m_location.clear();
        // The style seam is set through a free function and not held by this driver, so a style
        // from one case would otherwise carry over to the next.
        setTextNoteStyleSeam({});
        emit changed();
    }
    // The file the next pick answers; empty: the picker is cancelled.
    Q_INVOKABLE void setPick(const QString &path) { m_pickPath = path; }
    // The status the request fails with; 0: it succeeds.
    Q_INVOKABLE void setFailStatus(int status) { m_failStatus = status; }
    Q_INVOKABLE void release() { m_gate.release(); }
    Q_INVOKABLE void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
    // Writes the text as UTF-8 into the driver's temporary directory. The file object is closed
    // when the function ends, so the content is on disk by the time the caller has the path. The
    // directory goes away with the driver.
    Q_INVOKABLE QString writeFile(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return path;
    }

    Q_INVOKABLE void fakeDocument(QObject *screenState)
    {
        // The cast gives null for a null pointer or another kind of state, and then nothing is
        // attached.
        auto *state = qobject_cast<DocumentImportScreenState *>(screenState);
        if (!state)
            return;
        state->attach({
            [this]() -> QCoro::Task<std::optional<PickedFile>> {
                // An empty path is answered with no file, which is how the screen learns that the
                // picker was cancelled.
                if (m_pickPath.isEmpty())
                    co_return std::nullopt;
                co_return PickedFile{m_pickPath, std::nullopt};
            },
            [this](QString, QString name, QString mimeType) -> QCoro::Task<DocumentImportResult> {
                // Read before the wait, so the outcome is fixed when the request starts; calling
                // setFailStatus() or reset() while it waits does not alter it.
                const int failStatus = m_failStatus;
                // Recorded as name and type in one text, for example "a.txt|text/plain"; the path
                // is not part of it. The signal follows before the wait, so a test can see what
                // was sent while the request is still open.
                m_gate.sent << name + QLatin1Char('|') + mimeType;
                emit changed();
                co_await m_gate.wait();
                // Signalled before the outcome is decided, so a request that fails announces its
                // end as well.
                emit changed();
                // Any status but 0 becomes an HTTP error: with setFailStatus(500) the awaiting
                // screen gets a FunctionError of status 500 and no result.
                if (failStatus)
                    throw FunctionError(FunctionError::Kind::http, failStatus, QVariant(), std::nullopt);
                DocumentImportResult result;
                result.noteId = QStringLiteral("doc-note");
                co_return result;
            },
            [this] { return targets(); },
            {},
            {},
        });
    }

    Q_INVOKABLE void fakeYouTube(QObject *screenState)
    {
        auto *state = qobject_cast<YouTubeImportScreenState *>(screenState);
        if (!state)
            return;
        // The same gate and failure handling as for documents, but the sent entry is the bare
        // video address, and the screen also gets a reader for the clipboard that setClipboard()
        // fills.
        state->attach({
            [this](QString videoUrl) -> QCoro::Task<YouTubeImportResult> {
                // Taken before the wait for the same reason as in fakeDocument().
                const int failStatus = m_failStatus;
                m_gate.sent << videoUrl;
                emit changed();
                co_await m_gate.wait();
                emit changed();
                if (failStatus)
                    throw FunctionError(FunctionError::Kind::http, failStatus, QVariant(), std::nullopt);
                YouTubeImportResult result;
                result.noteId = QStringLiteral("video-note");
                co_return result;
            },
            [this] { return targets(); },
            {},
            {},
            [] { return QGuiApplication::clipboard()->text(); },
        });
    }

    // A text note store in memory: every saved text is listed in `notes` (one entry per note, its latest text).
    Q_INVOKABLE void fakeTextNote(QObject *screenState)
    {
        auto *state = qobject_cast<PasteRefineScreenState *>(screenState);
        if (!state)
            return;
        // Saving and refining finish without the gate here, so release() plays no part in text
        // note tests. The drafts member is left unset.
        TextNoteServices services;
        services.userId = QStringLiteral("0b7c3a52-1111-4aaa-8bbb-123456789abc");
        services.outputLanguage = [] { return QStringLiteral("en"); };
        services.session = std::make_unique<OnlineSession>();
        // The store keeps a reference to this driver and writes into its list, so the driver must
        // outlive the screen's services.
        services.store = std::make_unique<ListedNotes>(*this);
        services.rewriter = std::make_unique<UpperCaseRewriter>();
        PasteRefineScreenState::ViewServices view;
        // Only notes the location; no navigation takes place, and the test reads it from the
        // property.
        view.goToNote = [this](const QString &location) {
            m_location = location;
            emit changed();
        };
        view.clipboardText = [] { return QGuiApplication::clipboard()->text(); };
        view.outputLanguage = [] { return QStringLiteral("en"); };
        state->attach(std::move(services), std::move(view));
    }

    // A writing style in use that keeps the text as written.
    Q_INVOKABLE void useKeepOriginalStyle()
    {
        // The three functions form a chain: the id "style-keep" leads to the name "Keep original",
        // and that name is the one the last function accepts. OnlineSession still reports no
        // style, so the style is known through this seam alone, until reset() removes it.
        TextNoteStyleSeam seam;
        seam.styleId = [] { return std::optional<QString>(QStringLiteral("style-keep")); };
        seam.styleName = [](const QString &) { return std::optional<QString>(QStringLiteral("Keep original")); };
        seam.isKeepOriginal = [](const QString &name) { return name == QLatin1String("Keep original"); };
        setTextNoteStyleSeam(seam);
    }

signals:
    void changed();

private:
    // ListedNotes writes m_notes directly and emits changed on the driver's behalf.
    friend class ListedNotes;

    ImportScreenTargets targets()
    {
        ImportScreenTargets made = m_recorded.targets();
        // The recording function is copied out before its slot is overwritten, and the wrapper
        // captures that copy; calling made.openNote from inside would reach the wrapper itself.
        // Recording comes before the signal, so a handler that reads opened finds the new entry.
        auto open = made.openNote;
        made.openNote = [this, open](const QString &id, const QJsonObject &row, std::optional<int> pages, std::optional<int> total) {
            open(id, row, pages, total);
            emit changed();
        };
        // Wrapped in the same way, so late announcements also reach QML bindings.
        auto late = made.announceLate;
        made.announceLate = [this, late](const QString &message, const QString &id, const QJsonObject &row, const QString &action) {
            late(message, id, row, action);
            emit changed();
        };
        return made;
    }

    ReplyGate m_gate;
    RecordedTargets m_recorded;
    int m_failStatus = 0;
    QString m_pickPath;
    QStringList m_notes;
    QString m_location;
    // Holds the files from writeFile() and deletes them when the driver is destroyed.
    QTemporaryDir m_dir;
};

QCoro::Task<Note> ListedNotes::createNote(Note note)
{
    NoteFields fields = note.fields();
    // The id is made from the size before the text is appended: the first note becomes "text-1" at
    // index 0, the second "text-2" at index 1.
    fields.id = QStringLiteral("text-%1").arg(m_driver.m_notes.size() + 1);
    m_driver.m_notes << fields.originalText;
    emit m_driver.changed();
    co_return Note(fields);
}

QCoro::Task<std::optional<Note>> ListedNotes::updateColumns(QString id, QJsonObject columns)
{
    // Turns the id back into a position: "text-2" has "2" after the dash, which gives index 1.
    // Only ids made by createNote() are valid here, as the index is used unchecked.
    const int index = id.section(QLatin1Char('-'), 1).toInt() - 1;
    m_driver.m_notes[index] = columns.value(QStringLiteral("refined_text")).toString();
    emit m_driver.changed();
    // The returned note carries the id and the original text only; the other fields keep their
    // defaults.
    NoteFields fields;
    fields.id = id;
    fields.originalText = columns.value(QStringLiteral("original_text")).toString();
    co_return Note(fields);
}

void registerCaptureDriver()
{
    // This driver needs no provider scope, so the engine is ignored; each engine still gets its
    // own driver.
    qmlRegisterSingletonType<CaptureDriver>("CaptureTest", 1, 0, "CaptureDriver",
                                            [](QQmlEngine *, QJSEngine *) -> QObject * { return new CaptureDriver; });
}

} // namespace

// Registers the type during application start, ahead of the QML that imports it.
Q_COREAPP_STARTUP_FUNCTION(registerCaptureDriver)

#include "quick_capture_driver.moc"
