/*
 * Checks the typed API operations on both sides of the wire: the JSON bodies they send, and the
 * records or exceptions they make of replies. Table rows store an operation as a Call that takes
 * the harness later, because rows are built before a harness exists. Tests arm a backend reply
 * with answer() where they need a set one, then run the operation, so the arming has to come
 * first. Request tests read the bodies back from the recording client; reply tests look at the
 * returned values, callbacks, log lines or caught exceptions.
 */
#include "api_test_harness.h"

#include "core/errors/error_kinds.h"

#include <QJsonArray>

using namespace corvella;
using namespace corvella::test;

namespace {

using Call = std::function<QCoro::Task<void>(ApiHarness *)>;

// Lets operations with different result types share the Call signature. The task is taken by value
// and so lives in this coroutine until it ends, and a failure still passes through to the caller.
template<typename T>
QCoro::Task<void> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

// Reads a chat stream to its end, which is an empty event. The coroutine owns the stream, so it
// stays alive while a read is suspended; the events are dropped because the rows that use this
// check the request alone.
QCoro::Task<void> drain(std::unique_ptr<ApiStream> stream)
{
    for (;;) {
        const std::optional<DocStreamEvent> event = co_await stream->next();
        if (!event)
            break;
    }
}

// Encodes the bytes up to the terminating zero; "hi" becomes "aGk=".
QString base64(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toBase64());
}

// Text that is not a JSON object gives an empty object without an error, so a typo in a literal
// shows up as a reply with missing keys.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Makes Call known to Qt's meta-type system, through which addColumn stores a row's value and
// QFETCH reads it back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Call)

// Every typed operation: what goes over the wire (exact keys, optional keys left out) and how replies are
// read, against the stand-in.
class TestApiOperations : public QObject
{
    Q_OBJECT

    BackendFixture m_backend;

    // Answers the next call of a function with this status and JSON body.
    void answer(const char *function, int status, const QJsonObject &body)
    {
        // Limiting the rule to POST leaves the GET warm-ups alone. One armed reply serves one
        // call, so tests with several calls arm a new one before each.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", function}, {"method", "POST"}, {"status", status}, {"body", body}}));
    }

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init()
    {
        // Runs before each row as well. The importYouTube row arms no reply and depends on the
        // captions stored after this reset.
        QVERIFY(m_backend.reset());
        QVERIFY(m_backend.storeVideoCaptions(QStringLiteral("capti0n5api"), "a talk about tides"));
    }

    // Each body is the complete expected JSON, so a key that a row leaves out must not be sent at
    // all, not even as null. The rows come in pairs where an operation has options: one with
    // defaults, one with the options set.
    void requestKeys_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QJsonObject>("body");

        // Without options the body still carries audioQuality "good" and source "recording".
        QTest::newRow("transcribe, defaults")
            << Call([](ApiHarness *h) { return discard(h->transcription->transcribe("hi", "en", "audio/mp4", 2.5)); }) << "transcribe"
            << QJsonObject{{"audioBase64", base64("hi")}, {"mimeType", "audio/mp4"}, {"inputLanguage", "en"},
                           {"durationSeconds", 2.5}, {"audioQuality", "good"}, {"source", "recording"}};
        // lowVolume is not sent under its own name; it turns audioQuality from "good" into "low".
        // The other options each add or replace one key.
        QTest::newRow("transcribe, every option")
            << Call([](ApiHarness *h) {
                   TranscribeOptions options;
                   options.idempotencyKey = QStringLiteral("dictation:1");
                   options.lowVolume = true;
                   options.outputLanguage = QStringLiteral("my");
                   options.outputStyle = QStringLiteral("clean");
                   options.source = QStringLiteral("dictation");
                   return discard(h->transcription->transcribe("hi", "auto", "audio/flac", 3, options));
               })
            << "transcribe"
            << QJsonObject{{"audioBase64", base64("hi")}, {"mimeType", "audio/flac"}, {"inputLanguage", "auto"},
                           {"durationSeconds", 3}, {"audioQuality", "low"}, {"source", "dictation"},
                           {"idempotencyKey", "dictation:1"}, {"outputLanguage", "my"}, {"outputStyle", "clean"}};
        // The language passed in goes out as "language", while inputLanguage is sent as "auto".
        QTest::newRow("transcribeFile")
            << Call([](ApiHarness *h) {
                   return discard(h->transcription->transcribeFile(base64("hi"), "a.m4a", "import:1", "en", "audio/mp4", 60, std::nullopt, "fast"));
               })
            << "transcribe-file"
            << QJsonObject{{"audioBase64", base64("hi")}, {"transcriptionMode", "fast"}, {"mimeType", "audio/mp4"},
                           {"durationSeconds", 60}, {"inputLanguage", "auto"}, {"language", "en"}, {"fileName", "a.m4a"},
                           {"idempotencyKey", "import:1"}};
        // The storage path takes the place of the audio. Options left at their defaults add no
        // keys, so isAppend and firstTranscription are absent and not sent as false.
        QTest::newRow("transcribeFileFromStorage, defaults")
            << Call([](ApiHarness *h) {
                   return discard(h->transcription->transcribeFileFromStorage("a.m4a", "vm:1", "en", "audio/mp4", "u/a.m4a", 200, std::nullopt));
               })
            << "transcribe-file"
            << QJsonObject{{"storagePath", "u/a.m4a"}, {"mimeType", "audio/mp4"}, {"durationSeconds", 200},
                           {"inputLanguage", "auto"}, {"language", "en"}, {"fileName", "a.m4a"}, {"idempotencyKey", "vm:1"}};
        // Compared with the row above, this adds the style, the mode, the target note and the two
        // flags, which appear once they are true.
        QTest::newRow("transcribeFileFromStorage, every option")
            << Call([](ApiHarness *h) {
                   StorageTranscribeOptions options;
                   options.appendToNoteId = QStringLiteral("n1");
                   options.firstTranscription = true;
                   options.isAppend = true;
                   options.transcriptionMode = QStringLiteral("accurate");
                   return discard(h->transcription->transcribeFileFromStorage("a.m4a", "vm:1", "my", "audio/mp4", "u/a.m4a", 200, "s1", options));
               })
            << "transcribe-file"
            << QJsonObject{{"storagePath", "u/a.m4a"}, {"transcriptionMode", "accurate"}, {"mimeType", "audio/mp4"},
                           {"durationSeconds", 200}, {"inputLanguage", "auto"}, {"styleId", "s1"}, {"language", "my"},
                           {"fileName", "a.m4a"}, {"isAppend", true}, {"appendToNoteId", "n1"}, {"idempotencyKey", "vm:1"},
                           {"firstTranscription", true}};
        // A missing style means no styleId key at all; the next row shows the same call with one.
        QTest::newRow("refine without a style")
            << Call([](ApiHarness *h) { return discard(h->noteText->refine("en", std::nullopt, "text")); }) << "refine"
            << QJsonObject{{"text", "text"}, {"language", "en"}};
        QTest::newRow("refine with a style")
            << Call([](ApiHarness *h) { return discard(h->noteText->refine("my", "s1", "text")); }) << "refine"
            << QJsonObject{{"text", "text"}, {"styleId", "s1"}, {"language", "my"}};
        // embed already returns a void task, so it needs no discard.
        QTest::newRow("embed") << Call([](ApiHarness *h) { return h->noteText->embed("n1", "text"); }) << "embed"
                               << QJsonObject{{"text", "text"}, {"noteId", "n1"}};
        QTest::newRow("generateTitle") << Call([](ApiHarness *h) { return discard(h->noteText->generateTitle("some words")); })
                                       << "title" << QJsonObject{{"text", "some words"}};
        QTest::newRow("search") << Call([](ApiHarness *h) { return discard(h->notes->search("budget")); }) << "search"
                                << QJsonObject{{"query", "budget"}};
        QTest::newRow("noteSuggestions") << Call([](ApiHarness *h) { return discard(h->notes->noteSuggestions("n1")); })
                                         << "note-suggestions" << QJsonObject{{"noteId", "n1"}};
        // "ORIGINAL" is a marker and not a language: it is kept out of the request, which then has
        // no language key. The next row passes a real code, and that one is sent.
        QTest::newRow("regenerateOverview ORIGINAL")
            << Call([](ApiHarness *h) { return discard(h->notes->regenerateOverview("n1", QStringLiteral("ORIGINAL"))); })
            << "overview" << QJsonObject{{"noteId", "n1"}};
        QTest::newRow("regenerateOverview in a language")
            << Call([](ApiHarness *h) { return discard(h->notes->regenerateOverview("n1", QStringLiteral("my"))); })
            << "overview" << QJsonObject{{"noteId", "n1"}, {"language", "my"}};
        QTest::newRow("whoSpokeNames") << Call([](ApiHarness *h) { return discard(h->notes->whoSpokeNames("n1")); })
                                       << "who-spoke-names" << QJsonObject{{"noteId", "n1"}};
        // The list is captured by value below, since the call runs long after this function has
        // returned.
        const QJsonArray renames{QJsonObject{{"from", "Speaker 1"}, {"to", "Ada"}}};
        QTest::newRow("applySpeakerRename")
            << Call([renames](ApiHarness *h) { return discard(h->notes->applySpeakerRename("n1", renames)); })
            << "apply-speaker-rename" << QJsonObject{{"noteId", "n1"}, {"renames", renames}};
        QTest::newRow("studySet")
            << Call([](ApiHarness *h) { return discard(h->notes->studySet("flashcards", "en", "n1", "r1", "Cards")); })
            << "study-set"
            << QJsonObject{{"noteId", "n1"}, {"kind", "flashcards"}, {"title", "Cards"}, {"locale", "en"}, {"requestId", "r1"}};
        // An empty tool list and false flags leave no trace in the body, while the capabilities
        // list is sent in this row and the next.
        QTest::newRow("chatMessage, defaults")
            << Call([](ApiHarness *h) { return drain(h->assistant->chatMessage(false, QStringList(), "Hi?", false, "c1")); })
            << "chat-messages" << QJsonObject{{"sessionId", "c1"}, {"message", "Hi?"}, {"capabilities", QJsonArray{"todo_confirm"}}};
        // The two true flags become burmeseOnly set to true and scopeOverride set to "all"; the
        // second is text and not a boolean.
        QTest::newRow("chatMessage, every option")
            << Call([](ApiHarness *h) { return drain(h->assistant->chatMessage(true, QStringList{"web"}, "Hi?", true, "c1")); })
            << "chat-messages"
            << QJsonObject{{"sessionId", "c1"}, {"message", "Hi?"}, {"enabledTools", QJsonArray{"web"}}, {"burmeseOnly", true},
                           {"scopeOverride", "all"}, {"capabilities", QJsonArray{"todo_confirm"}}};
        // The caller passes only content and title; refine is added by the operation.
        QTest::newRow("chatSaveNote") << Call([](ApiHarness *h) { return discard(h->assistant->chatSaveNote("Body", "Title")); })
                                      << "chat-save-note" << QJsonObject{{"title", "Title"}, {"content", "Body"}, {"refine", true}};
        // The three empty arguments stand for the action key, the action prompt and the style, and
        // none of them gets a key.
        QTest::newRow("generateDocument, defaults")
            << Call([](ApiHarness *h) {
                   return discard(h->assistant->generateDocument(std::nullopt, "Summary", std::nullopt, "en", "n1", "d1", std::nullopt));
               })
            << "generate-document"
            << QJsonObject{{"noteId", "n1"}, {"actionLabel", "Summary"}, {"language", "en"}, {"sessionId", "d1"}};
        QTest::newRow("generateDocument, every option")
            << Call([](ApiHarness *h) { return discard(h->assistant->generateDocument("minutes", "Minutes", "Write", "my", "n1", "d1", "s1")); })
            << "generate-document"
            << QJsonObject{{"noteId", "n1"}, {"styleId", "s1"}, {"actionKey", "minutes"}, {"actionPrompt", "Write"},
                           {"actionLabel", "Minutes"}, {"language", "my"}, {"sessionId", "d1"}};
        // The expected form of one page, shared by the next two rows.
        const QJsonObject page{{"imageBase64", base64("Page text")}, {"mimeType", "image/jpeg"}};
        // A single page is sent twice: in the pages list and again as imageBase64 and mimeType at
        // the top level.
        QTest::newRow("extractTextFromImages, one page")
            << Call([](ApiHarness *h) {
                   return discard(h->imports->extractTextFromImages("b1", "en", {ImagePage{base64("Page text"), "image/jpeg"}}));
               })
            << "image-to-text"
            << QJsonObject{{"pages", QJsonArray{page}}, {"imageBase64", base64("Page text")}, {"mimeType", "image/jpeg"},
                           {"language", "en"}, {"batchId", "b1"}};
        // With two pages the top-level copy is gone and the list alone carries the images.
        QTest::newRow("extractTextFromImages, two pages")
            << Call([](ApiHarness *h) {
                   const ImagePage one{base64("Page text"), "image/jpeg"};
                   return discard(h->imports->extractTextFromImages("b1", "en", {one, one}));
               })
            << "image-to-text" << QJsonObject{{"pages", QJsonArray{page, page}}, {"language", "en"}, {"batchId", "b1"}};
        QTest::newRow("importDocument")
            << Call([](ApiHarness *h) { return discard(h->imports->importDocument(base64("Doc text"), "a.txt", "text/plain")); })
            << "import-document" << QJsonObject{{"fileBase64", base64("Doc text")}, {"mimeType", "text/plain"}, {"fileName", "a.txt"}};
        // The last part of the address is the id that init() stored captions for, so the backend
        // can answer this call by itself.
        QTest::newRow("importYouTube")
            << Call([](ApiHarness *h) { return discard(h->imports->importYouTube("https://youtu.be/capti0n5api")); })
            << "import-youtube" << QJsonObject{{"videoUrl", "https://youtu.be/capti0n5api"}};
        // theirLang is the exception to leaving out empty options: it is sent as null. langB still
        // needs a value and becomes "my" when the speaker's own language is Thai; the missing
        // session adds no key.
        QTest::newRow("translateTurn, Thai without a target")
            << Call([](ApiHarness *h) { return discard(h->translation->translateTurn("hi", "th", "r1", std::nullopt, "a", 1.5, std::nullopt)); })
            << "translate-turn"
            << QJsonObject{{"requestId", "r1"}, {"myLang", "th"}, {"theirLang", QJsonValue::Null}, {"langA", "th"}, {"langB", "my"},
                           {"expected", "a"}, {"speaker", "a"}, {"audio", base64("hi")}, {"mimeType", "audio/mp4"}, {"durationS", 1.5}};
        // The mirror case: with Burmese as the own language, langB becomes "th".
        QTest::newRow("translateTurn, Burmese without a target")
            << Call([](ApiHarness *h) { return discard(h->translation->translateTurn("hi", "my", "r1", std::nullopt, "a", 1.5, std::nullopt)); })
            << "translate-turn"
            << QJsonObject{{"requestId", "r1"}, {"myLang", "my"}, {"theirLang", QJsonValue::Null}, {"langA", "my"}, {"langB", "th"},
                           {"expected", "a"}, {"speaker", "a"}, {"audio", base64("hi")}, {"mimeType", "audio/mp4"}, {"durationS", 1.5}};
        // A given target fills both theirLang and langB. Note that expected stays "a" although the
        // speaker is "b".
        QTest::newRow("translateTurn, in a session")
            << Call([](ApiHarness *h) { return discard(h->translation->translateTurn("hi", "my", "r1", "t1", "b", 2, "en")); })
            << "translate-turn"
            << QJsonObject{{"requestId", "r1"}, {"sessionId", "t1"}, {"myLang", "my"}, {"theirLang", "en"}, {"langA", "my"},
                           {"langB", "en"}, {"expected", "a"}, {"speaker", "b"}, {"audio", base64("hi")}, {"mimeType", "audio/mp4"},
                           {"durationS", 2}};
        // inline is added by the operation and is not an argument.
        QTest::newRow("translateVoice") << Call([](ApiHarness *h) { return discard(h->translation->translateVoice("a", "turn1")); })
                                        << "translate-voice" << QJsonObject{{"turnId", "turn1"}, {"speaker", "a"}, {"inline", true}};
        QTest::newRow("translateFix") << Call([](ApiHarness *h) { return discard(h->translation->translateFix("en", "my", "turn1")); })
                                      << "translate-fix" << QJsonObject{{"turnId", "turn1"}, {"heardLang", "en"}, {"toLang", "my"}};
        QTest::newRow("translateSaveNote") << Call([](ApiHarness *h) { return discard(h->translation->translateSaveNote("Me", "t1", "Them")); })
                                           << "translate-save-note"
                                           << QJsonObject{{"sessionId", "t1"}, {"meLabel", "Me"}, {"themLabel", "Them"}};
    }

    // Runs one row from signing in to the recorded body. The replies armed here only let the call
    // finish; what they contain is not checked in this test.
    void requestKeys()
    {
        QFETCH(Call, call);
        QFETCH(QString, function);
        QFETCH(QJsonObject, body);

        // A new harness for each row starts with an empty request list, so the count of bodies
        // below belongs to this row's call.
        ApiHarness h(m_backend);
        h.signIn();
        // The stand-in checks the shape too: a request it refuses fails here. It also refuses a stored recording
        // that is not the caller's upload, and renames and summarises only the caller's notes; those rows check only what is sent, so the hooks answer for them.
        if (body.contains("storagePath"))
            answer("transcribe-file", 200, QJsonObject{{"jobId", "j1"}, {"status", "processing"}, {"noteId", "n1"}, {"error", QJsonValue::Null}});
        // A question reaches only the caller's own conversation; "c1" is nobody's.
        if (function == QLatin1String("chat-messages"))
            QVERIFY(m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 200}, {"text", "An answer."}}));
        // A rename, an overview or a practice set reaches only the caller's own note; "n1" is nobody's.
        if (function == QLatin1String("apply-speaker-rename"))
            answer("apply-speaker-rename", 200, QJsonObject{{"ok", true}});
        if (function == QLatin1String("overview"))
            answer("overview", 200, QJsonObject{{"cached", false}});
        if (function == QLatin1String("study-set"))
            answer("study-set", 200, QJsonObject{{"sessionId", "s1"}, {"practice", QJsonObject{{"kind", "quiz"}}}});
        // The reply needs both keys: wrongReplyTypesFail shows that a document without a
        // sessionId, or with content that is not text, is an error.
        if (function == QLatin1String("generate-document"))
            answer("generate-document", 200, QJsonObject{{"sessionId", "d1"}, {"content", "# Summary"}});
        // The translate functions reach only the caller's conversations and turns; "t1" and "turn1" are nobody's.
        if (function.startsWith(QLatin1String("translate-")) && (body.contains("sessionId") || body.contains("turnId")))
            answer(qPrintable(function), 200, QJsonObject{{"turn", QJsonObject{}}, {"audio", "AAA="}, {"noteId", "n1"}});
        run(call(&h));
        const QList<QJsonObject> bodies = h.bodiesOf(function);
        // Exactly one body also shows that the call was not retried.
        QCOMPARE(bodies.size(), 1);
        // Objects are compared as a whole and without regard to key order, so an extra key fails
        // just like a missing one.
        QCOMPARE(bodies.first(), body);
    }

    // Looks at the recorded request itself, because bodiesOf would give the same empty object for
    // no body and for "{}".
    void deleteAccountSendsNoBody()
    {
        ApiHarness h(m_backend);
        h.signIn();
        const QJsonObject reply = run(h.account->deleteAccount());
        QVERIFY(!reply.value("scheduled_for").toString().isEmpty());
        // Compared as a JSON value, so a missing key, which reads as undefined, would not pass for
        // false.
        QCOMPARE(reply.value("already_pending"), QJsonValue(false));
        const QList<HttpRequest> sent = h.http->to(QStringLiteral("/functions/v1/account-delete"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.isEmpty());
        QCOMPARE(sent.first().verb, QByteArray("POST"));

        // A reply in plain text is no JSON object; the operation then gives an empty object and
        // does not fail.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "account-delete"}, {"status", 200}, {"text", "done"}}));
        QVERIFY(run(h.account->deleteAccount()).isEmpty());
    }

    // Goes through several operations on one harness, arming each reply just before its call. The
    // replies leave keys out or give them odd types on purpose, to show which fields have a
    // fallback.
    void repliesAreReadIntoRecords()
    {
        ApiHarness h(m_backend);
        h.signIn();

        // The reply has no title, and the record must then hold an empty string, whereas the style
        // fields are optionals.
        answer("refine", 200, json(R"({"text": "Clean", "style_id": "s2", "style_name": "Plain"})"));
        const RefineResult refined = run(h.noteText->refine("en", std::nullopt, "x"));
        QCOMPARE(refined.text, "Clean");
        QCOMPARE(refined.title, "");
        QCOMPARE(refined.styleId, std::optional<QString>("s2"));
        QCOMPARE(refined.styleName, std::optional<QString>("Plain"));

        // The two hits leave out different keys: the first has no title or summary, the second no
        // similarity, which must read as 0.0. The id is the one key that cannot be missing, as
        // wrongReplyTypesFail checks.
        answer("search", 200, json(R"({"results": [{"id": "a", "similarity": 0.5, "match_type": "semantic"}, {"id": "b", "title": "B", "summary": "S"}]})"));
        const QList<SearchResult> hits = run(h.notes->search("q"));
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits.at(0).id, "a");
        QCOMPARE(hits.at(0).similarity, 0.5);
        QCOMPARE(hits.at(0).matchType, std::optional<QString>("semantic"));
        QCOMPARE(hits.at(1).title, "B");
        QCOMPARE(hits.at(1).summary, std::optional<QString>("S"));
        QCOMPARE(hits.at(1).similarity, 0.0);

        // truncated comes as the text "yes" and must read as false, since only a real boolean
        // counts. The missing note gives an empty object and not an error.
        answer("import-document", 200, json(R"({"noteId": "n9", "pages": 3, "totalPages": 9, "truncated": "yes", "kind": "pdf"})"));
        const DocumentImportResult document = run(h.imports->importDocument(base64("x"), "a.pdf", "application/pdf"));
        QCOMPARE(document.noteId, "n9");
        QVERIFY(document.note.isEmpty());
        QCOMPARE(document.pages, std::optional<int>(3));
        QCOMPARE(document.totalPages, std::optional<int>(9));
        QVERIFY(!document.truncated);

        // One page failed beside the one that was read, and the call still succeeds with the text
        // it has.
        answer("image-to-text", 200, json(R"({"text": "Read", "pagesFailed": 1, "scanId": "b1", "pagesRead": 1, "pages": [{"index": 0, "ok": true}]})"));
        const ImageBatchResult batch = run(h.imports->extractTextFromImages("b1", "en", {ImagePage{base64("x"), "image/png"}}));
        QCOMPARE(batch.text, "Read");
        QCOMPARE(batch.pagesFailed, 1);

        // The result is the cached flag of the reply. The language argument is left to its default
        // here.
        answer("overview", 200, json(R"({"cached": true})"));
        QVERIFY(run(h.notes->regenerateOverview("n1")));
        // items is text and not a list, which counts as having no suggestions rather than as a
        // wrong reply.
        answer("note-suggestions", 200, json(R"({"items": "none"})"));
        QVERIFY(!run(h.notes->noteSuggestions("n1")));
        // A note that is not the caller's: nothing to suggest, not a failure.
        answer("note-suggestions", 403, json(R"({"error": "The note is not yours"})"));
        QVERIFY(!run(h.notes->noteSuggestions("n1")));
        answer("note-suggestions", 200, json(R"({"items": [{"key": "k", "label": "Ask"}], "language": "en"})"));
        // Kept in a variable because both the optional and its items are checked.
        const std::optional<NoteSuggestions> suggestions = run(h.notes->noteSuggestions("n1"));
        QVERIFY(suggestions);
        QVERIFY(!suggestions->items.isEmpty());

        QString spoken;
        answer("transcribe", 200, json(R"({"transcript": "Said", "spokenLanguage": "my"})"));
        TranscribeOptions options;
        // Writes to the local variable by reference, so spoken has to outlive the call; run()
        // waits for the end and ensures that. An absent language would show up as "none".
        options.onSpokenLanguage = [&spoken](std::optional<QString> language) { spoken = language.value_or("none"); };
        QCOMPARE(run(h.transcription->transcribe("x", "auto", "audio/mp4", 1, options)), "Said");
        // The callback must have run by the time the transcript is returned.
        QCOMPARE(spoken, "my");
    }

    // Each reply arrives with status 200 and is valid JSON, but breaks one type or required key.
    // These are the cases where an operation must fail instead of using a fallback.
    void wrongReplyTypesFail_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<Call>("call");

        QTest::newRow("title not text") << "title" << json(R"({"title": 5})")
                                        << Call([](ApiHarness *h) { return discard(h->noteText->generateTitle("x")); });
        QTest::newRow("results not a list") << "search" << json(R"({"results": {}})")
                                            << Call([](ApiHarness *h) { return discard(h->notes->search("x")); });
        // The title alone is not enough: a hit without an id can't be used.
        QTest::newRow("search hit without id") << "search" << json(R"({"results": [{"title": "t"}]})")
                                               << Call([](ApiHarness *h) { return discard(h->notes->search("x")); });
        // The note object may be empty, but its id has to be there.
        QTest::newRow("import without noteId") << "import-youtube" << json(R"({"note": {}})")
                                               << Call([](ApiHarness *h) { return discard(h->imports->importYouTube("https://youtu.be/x")); });
        QTest::newRow("document without sessionId") << "generate-document" << json(R"({"content": "c"})")
                                                    << Call([](ApiHarness *h) {
                                                           return discard(h->assistant->generateDocument(std::nullopt, "L", std::nullopt, "en", "n", "d", std::nullopt));
                                                       });
        QTest::newRow("document content not text") << "generate-document" << json(R"({"sessionId": "d", "content": 1})")
                                                   << Call([](ApiHarness *h) {
                                                          return discard(h->assistant->generateDocument(std::nullopt, "L", std::nullopt, "en", "n", "d", std::nullopt));
                                                      });
    }

    void wrongReplyTypesFail()
    {
        QFETCH(QString, function);
        QFETCH(QJsonObject, reply);
        QFETCH(Call, call);
        ApiHarness h(m_backend);
        h.signIn();
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        answer(function.toUtf8().constData(), 200, reply);
        const std::exception_ptr failure = failureOf(call(&h));
        QVERIFY(failure);
        // The empty handler is the passing case. Another standard exception fails the row with its
        // own message, which says more than a bare type mismatch would.
        try {
            std::rethrow_exception(failure);
        } catch (const ReplyTypeError &) {
        } catch (const std::exception &other) {
            QFAIL(other.what());
        }
        // Asking again would not change the shape of a reply, so no retry wait may have been
        // recorded.
        QVERIFY(h.waits.isEmpty());
    }

    // The translation and practice operations have their own exception types, which carry a short
    // code and the HTTP status. QFAIL after a call ends the test if the expected exception does
    // not come.
    void translationAndPracticeFailures()
    {
        ApiHarness h(m_backend);
        h.signIn();

        // The good case comes first: with audio in the reply, the object is handed on to the
        // caller.
        answer("translate-voice", 200, json(R"({"audio": "AAA="})"));
        QCOMPARE(run(h.translation->translateVoice("a", "t")).value("audio"), QJsonValue("AAA="));

        // Status 200 but no audio: this counts as a failure, with the general code "failed" and
        // the status as received.
        answer("translate-voice", 200, json(R"({"mimeType": "audio/mpeg"})"));
        try {
            run(h.translation->translateVoice("a", "t"));
            QFAIL("expected a TranslateException");
        } catch (const TranslateException &error) {
            QCOMPARE(error.code(), "failed");
            QCOMPARE(error.status(), 200);
            QCOMPARE(QString::fromUtf8(error.what()), "TranslateException(failed, 200)");
        }

        // Here the body names a code, so "no_speech" is passed on together with the 422 in place
        // of the general "failed".
        answer("translate-fix", 422, json(R"({"code": "no_speech"})"));
        try {
            run(h.translation->translateFix("en", "my", "t"));
            QFAIL("expected a TranslateException");
        } catch (const TranslateException &error) {
            QCOMPARE(error.code(), "no_speech");
            QCOMPARE(error.status(), 422);
        }

        // The save passes function errors on unchanged.
        answer("translate-save-note", 500, json(R"({"code": "busy"})"));
        QVERIFY_THROWS_EXCEPTION(FunctionError, run(h.translation->translateSaveNote("Me", "t1", "Them")));

        // A 202 with a session but no practice set is not a result. It must fail with the code
        // "failed" and keep the 202, so that a caller can tell it from an error status.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "study-set"}, {"status", 202}, {"body", json(R"({"sessionId": "s"})")}}));
        try {
            run(h.notes->studySet("quiz", "en", "n", "r", "T"));
            QFAIL("expected a StudySetException");
        } catch (const StudySetException &error) {
            QCOMPARE(error.code(), "failed");
            QCOMPARE(error.status(), 202);
        }

        // The error sits inside a 200 reply. When there is both a code and a message, the message
        // becomes the text of the exception.
        answer("image-to-text", 200, json(R"({"error": "no_text", "message": "Nothing readable"})"));
        try {
            run(h.imports->extractTextFromImages("b", "en", {ImagePage{base64("x"), "image/png"}}));
            QFAIL("expected a failure");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), "Nothing readable");
        }
        // Without a message the code itself is the text, so the exception is never empty here.
        answer("image-to-text", 200, json(R"({"error": "no_text"})"));
        try {
            run(h.imports->extractTextFromImages("b", "en", {ImagePage{base64("x"), "image/png"}}));
            QFAIL("expected a failure");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), "no_text");
        }
    }

    // These operations only improve a note, so a server error must not reach the caller.
    void bestEffortOperationsNeverFail()
    {
        ApiHarness h(m_backend);
        h.signIn();
        answer("embed", 500, json(R"({"error": "down"})"));
        // There is nothing to compare: run() would rethrow a failure and so fail the test.
        run(h.noteText->embed("n", "t"));
        answer("who-spoke-names", 500, json(R"({"error": "down"})"));
        // An empty optional stands for the failed lookup.
        QVERIFY(!run(h.notes->whoSpokeNames("n")));
        answer("who-spoke-names", 200, json(R"({"voices": [{"name": "Ada"}]})"));
        // The size is the number of voices in the reply; a good answer after the failed one is
        // read as usual.
        QCOMPARE(run(h.notes->whoSpokeNames("n"))->size(), 1);
    }

    // Nobody signs in here, so the list of sent requests holds the warm-ups alone and can be
    // checked as a whole.
    void warmUpsUseGetWithoutOriginHeaders()
    {
        ApiHarness h(m_backend);
        QStringList lines;
        // Collects into a local list for this test; the sink is taken away again before that list
        // goes out of scope.
        setLogSink([&lines](const QString &line) { lines.append(line); });
        run(h.transcription->warmTranscribe());
        // Not awaited, unlike the call before it, so its requests may still be on their way when
        // it returns. That is why the next line polls for the total of three.
        h.translation->warmTranslate();
        QTRY_COMPARE(h.http->sent.size(), 3);
        for (const HttpRequest &request : h.http->sent) {
            QCOMPARE(request.verb, QByteArray("GET"));
            QCOMPARE(request.request.url().query(), QStringLiteral("warm=1"));
            QVERIFY(!request.request.hasRawHeader("X-Corvella-Device-Id"));
        }
        // A failing warm-up only logs.
        QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "GET"}, {"status", 503}}));
        // Returning from run() without an exception is half of the check; the log line below is
        // the other half.
        run(h.transcription->warmTranscribe());
        setLogSink({});
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &line) { return line.startsWith("[transcribe] warm-up failed: "); }));
    }

    // The page "settings" and the user id are not arguments of submitFeedback, yet both must be in
    // the stored row.
    void feedbackIsInsertedForTheSignedInUser()
    {
        ApiHarness h(m_backend);
        // Without a user there is no owner for the row, so the call fails with a logic_error. The
        // count of two rows below shows that nothing was stored for it.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, run(h.account->submitFeedback("Great", 5)));

        const QString userId = h.signIn();
        // A message of blanks alone is stored as null, and the next one loses its outer blanks.
        run(h.account->submitFeedback("  ", 4));
        run(h.account->submitFeedback(" Great app ", 5));
        // Sorting by rating fixes the order, so the row with 4 is at index 0 and the one with 5 at
        // index 1.
        const auto rows = m_backend.request("GET", "/rest/v1/feedback?select=user_id,rating,message,page&order=rating.asc", {},
                                            m_backend.serviceKey()).array();
        QCOMPARE(rows.size(), 2);
        // The brackets around the object keep the macro from splitting it at its commas.
        QCOMPARE(rows.at(0).toObject(), (QJsonObject{{"user_id", userId}, {"rating", 4}, {"message", QJsonValue::Null}, {"page", "settings"}}));
        QCOMPARE(rows.at(1).toObject().value("message"), QJsonValue("Great app"));
    }
};

QTEST_GUILESS_MAIN(TestApiOperations)
#include "tst_api_operations.moc"
