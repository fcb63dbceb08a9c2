/*
 * Runs the document import screen: a file is picked or handed over, read and encoded on a worker
 * thread, sent to the backend, and the resulting note is opened or announced. The outside world is
 * reached through the functions in Deps, which attachTo fills for the app and attach takes
 * directly. pickNow and importNow are coroutines that may outlive the screen, so after a wait they
 * check a QPointer to it before touching members. The wait object hands out a run number that
 * tells whether a finished import is still the one the user is waiting for.
 */
#include "features/imports/document/document_import_state.h"

#include "core/api/import_api.h"
#include "core/api/api_providers.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "features/imports/document/document_file.h"
#include "features/imports/document/document_rules.h"
#include "domain/imports/intake/quick_file_picker.h"
#include "providers/provider_scope.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

// The screen's own refusals carry the texts the capture errors give the backend's statuses of the same meaning.
CaptureError refusal(int status)
{
    ClassifiedError error;
    error.kind = ErrorKind::function;
    error.typeName = QStringLiteral("DocumentRefusal");
    error.functionStatus = status;
    return captureError(error, CaptureSource::document);
}

CaptureError unsupported()
{
    return refusal(415);
}

} // namespace

DocumentImportScreenState::DocumentImportScreenState(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

DocumentImportScreenState::~DocumentImportScreenState() = default;

// filePath and fileName are looked at only here, so they must be set before the dependencies
// arrive; a later change loads nothing.
void DocumentImportScreenState::attach(Deps deps)
{
    m_deps = std::move(deps);
    if (!m_filePath.isEmpty())
        loadSharedFile(m_filePath, m_fileName);
}

void DocumentImportScreenState::attachTo(ProviderScope &scope)
{
    // The app's services are read when they are used, not here: the screen may open before they can be made.
    QPointer<QQmlEngine> engine = qmlEngine(this);
    // Held weakly, since the stored functions can be called after the scope or the screen is gone.
    // The import then throws, which importNow handles like any other failed import.
    QPointer<ProviderScope> scoped = &scope;
    QPointer<DocumentImportScreenState> self = this;
    attach(Deps{
        [engine]() -> QCoro::Task<std::optional<PickedFile>> {
            QuickFilePicker picker(engine);
            auto picking = runOutsideAppLock(picker.pick(PickKind::document));
            co_return co_await std::move(picking);
        },
        [scoped](QString base64, QString name, QString mimeType) -> QCoro::Task<DocumentImportResult> {
            if (!scoped)
                throw std::runtime_error("the app is closing");
            auto importing = scoped->read(importApiProvider).importDocument(std::move(base64), std::move(name), std::move(mimeType));
            co_return co_await std::move(importing);
        },
        appImportScreenTargetsFor(scope, [self]() -> QQuickItem * { return self ? self->m_screen.data() : nullptr; }),
        appImportTracker(scope),
        appScreenCloser(scope),
    });
}

QString DocumentImportScreenState::pickedSize() const
{
    return m_picked ? formatDocumentBytes(m_picked->size) : QString();
}

void DocumentImportScreenState::setError(std::optional<CaptureError> error)
{
    m_error = std::move(error);
    emit changed();
}

// The type is not checked here: a file of an unsupported type still becomes the picked document
// and is refused when the import starts. Without a name the last path segment is shown, so
// "/tmp/a.pdf" gives "a.pdf".
void DocumentImportScreenState::loadSharedFile(const QString &path, const QString &name)
{
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile())
        return;
    const QString shown = name.isEmpty() ? path.section(QLatin1Char('/'), -1) : name;
    m_picked = PickedDoc{shown, file.size(), path};
    emit changed();
}

void DocumentImportScreenState::pickFile()
{
    // Dropping the Task does not stop the coroutine, which runs on in its own frame.
    [[maybe_unused]] auto picking = pickNow();
}

// Clears the old error before asking, so the error stays gone even if the user cancels, while the
// document picked earlier is kept. An unsupported choice does drop the earlier document.
QCoro::Task<> DocumentImportScreenState::pickNow()
{
    if (locked() || !m_deps.pick)
        co_return;
    setError(std::nullopt);
    QPointer<DocumentImportScreenState> self = this;
    try {
        auto picking = m_deps.pick();
        const std::optional<PickedFile> picked = co_await std::move(picking);
        // The screen may have been destroyed while the dialog was open, so this check has to come
        // before any use of a member.
        if (!self || !picked)
            co_return;
        const QFileInfo file(picked->path);
        // The picker may report no size or zero; the size on disk is used then.
        const qint64 size = picked->size.value_or(0) > 0 ? *picked->size : file.size();
        PickedDoc doc{file.fileName(), size, picked->path};
        if (!documentMimeType(doc.name)) {
            m_picked.reset();
            setError(unsupported());
            co_return;
        }
        m_picked = std::move(doc);
        emit changed();
    } catch (...) {
        if (self)
            self->setError(captureError(std::current_exception(), CaptureSource::document));
    }
}

void DocumentImportScreenState::importDocument()
{
    [[maybe_unused]] auto importing = importNow();
}

QCoro::Task<> DocumentImportScreenState::importNow()
{
    if (!canImport() || !m_deps.importDocument)
        co_return;
    // A copy, so that the name and path stay the same through the run whatever happens to m_picked
    // meanwhile.
    const PickedDoc doc = *m_picked;
    const std::optional<QString> mimeType = documentMimeType(doc.name);
    if (!mimeType) {
        setError(unsupported());
        co_return;
    }
    // Everything the end of the run needs is taken now: the screen may be gone by then.
    const ImportScreenTargets targets = m_deps.targets ? m_deps.targets() : ImportScreenTargets();
    const auto track = m_deps.track ? m_deps.track : [](const QString &, const QVariantMap &) {};
    // Copying the function keeps its captures alive after the screen and its Deps are destroyed.
    const auto importDocument = m_deps.importDocument;
    const LateImportTexts texts = lateImportTexts();

    // The number is compared after the request returns, to tell whether this run is still the
    // awaited one.
    const int run = m_wait.start();
    m_error.reset();
    emit changed();
    track(QStringLiteral("document_import_started"), {{QStringLiteral("file_type"), documentExtension(doc.name)->toLower()}});

    QPointer<DocumentImportScreenState> self = this;
    // Shared by the ways a run can end; it does nothing once the screen is gone, so it may be
    // called even after openNote has closed the screen.
    const auto finish = [self] {
        if (!self)
            return;
        self->m_wait.end();
        emit self->changed();
    };
    try {
        // The path is captured by value, so the worker thread never touches the screen object.
        QFuture<DocumentFileRead> reading = QtConcurrent::run([path = doc.path] { return readDocumentFile(path); });
        const DocumentFileRead file = co_await reading;
        // Nothing has been sent yet, so a closed screen ends the import quietly here. A Cancel
        // during the read does not: the document is still sent.
        if (!self)
            co_return;
        if (file.outcome != DocumentFileRead::Outcome::read) {
            m_wait.waiting = false;
            // Reading failures borrow HTTP statuses to get their texts: 413 for a file above the
            // limit, 400 for one that could not be opened or read.
            m_error = refusal(file.outcome == DocumentFileRead::Outcome::tooLarge ? 413 : 400);
            finish();
            co_return;
        }
        auto sending = importDocument(file.base64, doc.name, *mimeType);
        const DocumentImportResult result = co_await std::move(sending);
        track(QStringLiteral("document_import_completed"), {{QStringLiteral("truncated"), result.truncated}});
        track(QStringLiteral("note_created"), {{QStringLiteral("source"), QStringLiteral("document_import")},
                                               {QStringLiteral("truncated"), result.truncated}});
        // The note exists but nobody is waiting for it. A screen that is still open loses its
        // picked document, which the note already covers, and the note is announced rather than
        // opened over what the user is doing now.
        if (!self || !self->m_wait.isCurrent(run)) {
            if (self) {
                self->m_picked.reset();
                emit self->changed();
            }
            if (targets.announceLate)
                targets.announceLate(texts.created, result.noteId, result.note, texts.view);
        } else if (targets.openNote) {
            // Page counts are passed on only for a truncated document, where they tell how much of
            // it was read.
            targets.openNote(result.noteId, result.note, result.truncated ? result.pages : std::nullopt,
                             result.truncated ? result.totalPages : std::nullopt);
        }
        finish();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        track(QStringLiteral("document_import_failed"), {{QStringLiteral("error_type"), classifyError(failure).typeName}});
        if (!self) {
            if (targets.announceLateFailure)
                targets.announceLateFailure(texts.failed);
        } else {
            // The run number is not consulted for a failure: a screen that is still open shows the
            // error even after a Cancel, and only a closed one gets the late announcement.
            self->m_wait.waiting = false;
            self->m_error = captureError(failure, CaptureSource::document);
            finish();
        }
    }
}

// Ends only the waiting. The request goes on, and its note arrives through the late branch of
// importNow.
void DocumentImportScreenState::cancelWait()
{
    m_wait.stop();
    emit changed();
}

void DocumentImportScreenState::close()
{
    if (m_deps.close)
        m_deps.close();
}

} // namespace corvella
