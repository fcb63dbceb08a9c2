#include "core/child_process_pool.h"
#include "functions/busy_reply.h"
#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

constexpr int kMostPages = 50;
constexpr int kReadTimeoutMs = 60'000;

enum class PageRead { text, noText, unreadable };

struct PageOutcome
{
    PageRead read = PageRead::unreadable;
    QString text;
};

// The installed reader and the languages it has of the two the app writes in, looked up once.
struct Reader
{
    QString program;
    QString languages;
};

const Reader &reader()
{
    static const Reader found = [] {
        Reader r;
        r.program = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
        if (r.program.isEmpty())
            return r;
        QProcess list;
        list.start(r.program, {QStringLiteral("--list-langs")});
        list.waitForFinished(10'000);
        const QString known = QString::fromUtf8(list.readAllStandardOutput() + list.readAllStandardError());
        QStringList languages;
        for (const QString &language : {QStringLiteral("eng"), QStringLiteral("mya")})
            if (known.split(QLatin1Char('\n')).contains(language))
                languages.append(language);
        r.languages = languages.join(QLatin1Char('+'));
        return r;
    }();
    return found;
}

// One page through the reader. The page goes into a randomly named work file that is gone again in every
// outcome; the reader finds the format from the bytes, so the type the app claims is never trusted, and the
// file name is the only thing of the request on the command line, as one argument.
PageOutcome readPage(const QByteArray &bytes)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/corvella-page-XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // One page is one thread's work. Left to itself the reader starts a thread per core and spins them; on a
    // busy machine (a server reading several pages at once, or a test run beside other builds) that made one
    // page take past the time limit.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(reader().program, {file.fileName(), QStringLiteral("stdout"), QStringLiteral("-l"), reader().languages});
    if (!process.waitForStarted(10'000))
        return {};
    if (!process.waitForFinished(kReadTimeoutMs)) {
        process.kill();
        process.waitForFinished(5'000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return {text.isEmpty() ? PageRead::noText : PageRead::text, text};
}

std::optional<QByteArray> pageBytes(const QJsonValue &value)
{
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

// What reading a batch gave: the reply's status and body.
struct BatchReading
{
    int status = 200;
    QJsonObject reply;
};

// Reads every page, one after another; the programs it starts may take seconds each, so it runs on one of
// the server's child-process workers.
BatchReading readBatch(const QList<std::optional<QByteArray>> &pages, const QJsonValue &batchId)
{
    if (reader().program.isEmpty() || reader().languages.isEmpty()) {
        return {503, QJsonObject{{"error", "reader_unavailable"},
                                 {"message", "This server has no text reader (tesseract-ocr with eng or mya data)."}}};
    }
    QStringList texts;
    QJsonArray outcomes;
    int failed = 0;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const PageOutcome outcome = pages.at(index) ? readPage(*pages.at(index)) : PageOutcome{};
        QJsonObject entry{{"index", int(index)}, {"ok", outcome.read == PageRead::text}, {"chars", outcome.text.size()},
                          {"rotated", false}};
        if (outcome.read == PageRead::text) {
            texts.append(outcome.text);
        } else {
            ++failed;
            entry.insert("reason", outcome.read == PageRead::noText ? "no_text" : "unreadable");
        }
        outcomes.append(entry);
    }
    QJsonObject reply{{"text", texts.join(QStringLiteral("\n\n"))},
                      {"pagesFailed", failed},
                      {"scanId", batchId},
                      {"pagesRead", int(pages.size()) - failed},
                      {"pages", outcomes}};
    if (texts.isEmpty())
        reply.insert("message", "No text found in the photo");
    return {200, reply};
}

// "image-to-text": the text of each page, read for real by Tesseract when the machine has it (with the
// English and Burmese data it has); without it the stand-in says so instead of pretending to read. The pages
// are read on a worker of the server's child-process pool (503 when its queue is full) and the answer is sent
// from the server's thread, so the server keeps answering other requests meanwhile.
void imageToText(FunctionCall &call)
{
    if (!acceptBody(call, {{"pages", T::List}, {"imageBase64", T::Text, false}, {"mimeType", T::Text, false},
                           {"language"}, {"batchId"}}))
        return;
    const QJsonArray pages = call.body.value("pages").toArray();
    if (pages.isEmpty() || pages.size() > kMostPages) {
        replyJson(call, 400, QJsonObject{{"error", "bad_pages"}, {"message", "Send from 1 to 50 pages."}});
        return;
    }
    QList<std::optional<QByteArray>> bytes;
    for (const QJsonValue &page : pages)
        bytes.append(pageBytes(page.toObject().value("imageBase64")));
    const QJsonValue batchId = call.body.value("batchId");
    QObject *home = &call.context->changes;
    const bool queued = call.context->processes && call.context->processes->tryStart([call, bytes, batchId, home] {
        const BatchReading reading = readBatch(bytes, batchId);
        QMetaObject::invokeMethod(home, [call, reading]() mutable { replyJson(call, reading.status, reading.reply); },
                                  Qt::QueuedConnection);
    });
    if (!queued)
        replyBusy(call);
}

} // namespace

void registerImageTextFunction(BackendContext &context)
{
    context.functions->add(QStringLiteral("image-to-text"), imageToText, true);
}

} // namespace corvella::backend
