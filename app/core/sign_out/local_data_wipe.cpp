/*
 * Empties the user's document folders, the app's temporary entries and its boxes, and reports what
 * is still waiting there. The wipe resolves the temporary path first, lets a worker thread do the
 * file work, waits for it and then clears the boxes one by one. One flag, keepRecordings, spares
 * unsent work in all three places: the marked folders, the recording entries and the upload queue.
 * The coroutines use members after suspending, so the object and its box store must outlive a
 * running task.
 */
#include "core/sign_out/local_data_wipe.h"

#include "app_folders/app_folders.h"
#include "boxes/box_store.h"
#include "core/errors/log_safe_text.h"
#include "core/providers/platform_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QDir>
#include <QFuture>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <filesystem>
#include <system_error>

namespace corvella {

namespace {

const QString tag = QStringLiteral("Wipe");

namespace fs = std::filesystem;

// Folders of the documents folder emptied at sign-out, in order; the first two hold unsent work.
struct DocumentsFolder
{
    const char *name;
    bool holdsUnsentWork;
};
constexpr DocumentsFolder documentsFolders[] = {
    {"voice_memos", true},
    {"pending_text_notes", true},
    {"note_waveforms", false},
    {"transcription_metrics", false},
};

fs::path toPath(const QString &path)
{
    // Going through UTF-16 keeps names with non-ASCII characters intact, whatever the local 8-bit
    // encoding is.
    return fs::path(path.toStdU16String());
}

QString errorText(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message().c_str());
}

// The last non-empty segment of the path.
QString entryName(const QString &path)
{
    // Skipping empty parts makes "a/rec_1/" give "rec_1"; a path without segments gives an empty
    // name, which matches no app entry.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? QString() : segments.last();
}

// Deletes the folder with its contents (a link is removed, its target left alone) and makes it again empty.
// A missing folder stays missing.
void emptyDocumentsFolder(const QString &path)
{
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing and is removed. A missing folder ends here with nothing created.
    const fs::file_status status = fs::symlink_status(toPath(path), error);
    if (error || !fs::exists(status))
        return;
    fs::remove_all(toPath(path), error);
    // The folder is recreated only after a complete removal. The same error variable serves both
    // steps, so the log line below covers either one.
    if (!error)
        fs::create_directory(toPath(path), error);
    if (error)
        logLine(tag, QStringLiteral("dir delete failed for ") + logSafeText(path) + QStringLiteral(": ") + errorText(error));
}

// The entries of the temporary folder (links listed, never followed); nothing when the folder is missing or
// is not a real folder. Throws std::filesystem::filesystem_error when it cannot be listed.
QStringList listTemporaryEntries(const QString &folder)
{
    QStringList entries;
    const fs::path root = toPath(folder);
    const fs::file_status status = fs::symlink_status(root);
    if (!fs::exists(status))
        return entries;
    // The status is that of the path itself, so a link to a folder is also refused here rather
    // than listed.
    if (!fs::is_directory(status))
        throw fs::filesystem_error("not a folder", root, std::make_error_code(std::errc::not_a_directory));
    for (const fs::directory_entry &entry : fs::directory_iterator(root))
        entries << QString::fromStdU16String(entry.path().u16string());
    return entries;
}

void wipeTemporaryEntries(const QString &folder, bool keepRecordings)
{
    QStringList entries;
    try {
        // The whole list is collected before anything is deleted, so no directory iterator is open
        // while entries disappear.
        entries = listTemporaryEntries(folder);
    } catch (const std::exception &error) {
        logLine(tag, QStringLiteral("temp listing failed: ") + logSafeText(QString::fromLocal8Bit(error.what())));
        return;
    }
    for (const QString &path : std::as_const(entries)) {
        const QString name = entryName(path);
        // With keepRecordings set, "rec_1" stays and "corvella_x" is deleted; without it both go.
        // A name such as "other.txt" is left alone in either case.
        if (!isAppTempEntry(name) || (keepRecordings && isRecordingTempEntry(name)))
            continue;
        std::error_code error;
        fs::remove_all(toPath(path), error);
        if (error)
            logLine(tag, QStringLiteral("temp delete failed for ") + name + QStringLiteral(": ") + errorText(error));
    }
}

bool anyRecordingEntry(const QString &folder)
{
    // A listing failure passes through to hasRecordingEntries, which logs it and answers false.
    for (const QString &path : listTemporaryEntries(folder)) {
        if (isRecordingTempEntry(entryName(path)))
            return true;
    }
    return false;
}

} // namespace

bool isRecordingTempEntry(const QString &name)
{
    // The first two are case-sensitive prefixes, but the last name must match whole:
    // "voice_memo_enhanced_2" is not a recording entry.
    return name.startsWith(QLatin1String("rec_")) || name.startsWith(QLatin1String("chunks_"))
        || name == QLatin1String("voice_memo_enhanced");
}

bool isAppTempEntry(const QString &name)
{
    // Recording entries are a subset of app entries; a wipe that keeps nothing relies on this to
    // remove them too.
    return isRecordingTempEntry(name) || name.startsWith(QLatin1String("corvella_"));
}

LocalDataWipe::LocalDataWipe(QString documentsFolder, std::function<QString()> temporaryFolder, BoxStore &boxes)
    : m_documents(std::move(documentsFolder))
    , m_temporaryFolder(std::move(temporaryFolder))
    , m_boxes(boxes)
{
}

QCoro::Task<> LocalDataWipe::wipeLocalUserData(bool keepRecordings)
{
    QString temporary;
    // If this throws, the path stays empty, which the worker takes as a sign to skip temporary
    // entries; documents and boxes are still wiped.
    try {
        temporary = m_temporaryFolder();
    } catch (...) {
        logLine(tag, QStringLiteral("temp listing failed: ") + logSafeText(currentExceptionText()));
    }
    const QString documents = m_documents;
    // The future is made in its own statement: temporaries inside a co_await expression are not safe with
    // this compiler.
    QFuture<void> files = QtConcurrent::run([documents, temporary, keepRecordings] {
        for (const DocumentsFolder &folder : documentsFolders) {
            if (keepRecordings && folder.holdsUnsentWork)
                continue;
            emptyDocumentsFolder(QDir(documents).filePath(QString::fromLatin1(folder.name)));
        }
        if (!temporary.isEmpty())
            wipeTemporaryEntries(temporary, keepRecordings);
    });
    co_await files;

    // With keepRecordings set only "recent_searches" is cleared; otherwise "background_uploads"
    // follows it.
    QStringList boxes{recentSearchesBoxName};
    if (!keepRecordings)
        boxes << backgroundUploadsBoxName;
    for (const QString &name : std::as_const(boxes)) {
        // The try block sits inside the loop so that a box that fails to open or clear does not
        // keep the next one from being cleared.
        try {
            QCoro::Task<Box *> opening = m_boxes.openBox(name);
            Box *box = co_await std::move(opening);
            co_await box->clear();
        } catch (...) {
            logLine(tag, QStringLiteral("box clear failed for ") + name + QStringLiteral(": ")
                             + logSafeText(currentExceptionText()));
        }
    }
}

QCoro::Task<int> LocalDataWipe::queuedUploadCount()
{
    try {
        QCoro::Task<Box *> opening = m_boxes.openBox(backgroundUploadsBoxName);
        Box *box = co_await std::move(opening);
        co_return int(box->count());
    } catch (...) {
        logLine(tag, QStringLiteral("upload queue count failed: ") + logSafeText(currentExceptionText()));
        co_return 0;
    }
}

QCoro::Task<bool> LocalDataWipe::hasRecordingEntries()
{
    QString temporary;
    try {
        temporary = m_temporaryFolder();
    } catch (...) {
        logLine(tag, QStringLiteral("temp listing failed: ") + logSafeText(currentExceptionText()));
        co_return false;
    }
    QFuture<bool> found = QtConcurrent::run([temporary] {
        // Caught on the worker, so a failed listing gives the awaiting coroutine false instead of
        // an exception.
        try {
            return anyRecordingEntry(temporary);
        } catch (const std::exception &error) {
            logLine(tag, QStringLiteral("temp listing failed: ") + logSafeText(QString::fromLocal8Bit(error.what())));
            return false;
        }
    });
    const bool result = co_await found;
    co_return result;
}

const Provider<LocalDataWipe> localDataWipeProvider{"localDataWipeProvider", [](ProviderScope &scope) {
    const AppFolders folders = AppFolders::standard();
    // The documents path is fixed here, while the temporary folder is asked for at each use. An
    // exception from it therefore lands in the try blocks of the methods above, not in the
    // creation of this object.
    return std::make_unique<LocalDataWipe>(folders.documentsFolder(), [folders] { return folders.temporaryFolder(); },
        scope.read(boxStoreProvider));
}};

} // namespace corvella
