/*
 * Stands in for what the translate screen's controller, voice playback and conversation actions
 * reach outside themselves, so a test can script the answers and read back what was asked. Port
 * calls that can fail write themselves into a log first and throw afterwards, which keeps failed
 * attempts countable. TurnScreen wires the controller to the fakes in a temporary folder, and
 * ConversationScreen adds playback and actions on top of that same controller. Answers must be in
 * place before the action that uses them, because the fakes read them at the moment they are
 * called.
 */
#pragma once

// Fakes the translate screen's tests share: a recorder that writes a clip of bytes, a clock moved by hand,
// and ports that answer as the test says.
#include "core/api/api_records.h"
#include "core/l10n/current_app_locale.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "features/translate/screen/hold_ticker.h"
#include "features/translate/screen/translate_screen_controller.h"
#include "features/translate/screen/translate_screen_ports.h"
#include "features/translate/screen/translate_turn_texts.h"
#include "features/translate/screen/translate_action_ports.h"
#include "features/translate/screen/translate_conversation_actions.h"
#include "features/translate/screen/translate_voice_playback.h"
#include "features/translate/screen/translate_voice_ports.h"
#include "audio/fake_audio_player.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

using namespace corvella;

// Each test source gets its own copies: nothing here has external linkage.
namespace {


// Records nothing real: start writes a clip of the given bytes, stop announces it on the next turn of the loop.
class FakeTurnRecorder : public MicRecorder
{
public:
    QByteArray clipBytes = QByteArray(4096, 'a');
    bool permission = true;
    // Makes start throw before it counts or writes, so starts stays unchanged and path keeps its
    // earlier value.
    bool failStart = false;
    double levelDbfs = -50;
    int starts = 0;
    int releases = 0;
    // The path given to the latest successful start; stop reports this one, so a stop without a
    // start would announce an empty path.
    QString path;

    QCoro::Task<bool> hasPermission(bool) override { co_return permission; }
    void start(const RecorderConfig &, const QString &takePath) override
    {
        if (failStart)
            throw std::runtime_error("no input");
        ++starts;
        path = takePath;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(clipBytes);
    }
    void stop() override
    {
        // The zero timer lets stop return before the signal goes out, so a caller can still set up
        // its wait for it. Having this as the context drops the call if the recorder is destroyed
        // first, and path is read when the timer fires, not when stop is called.
        QTimer::singleShot(0, this, [this] { Q_EMIT stopped(path); });
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return levelDbfs; }
    qint64 audioBytesTaken() const override { return 0; }
    void release() override { ++releases; }
};

// A clock the test moves by hand.
class FakeTicker : public HoldTicker
{
public:
    // Follows start and stop only; the interval passed to start is ignored because no real time
    // passes here.
    bool active = false;
    void start(std::chrono::milliseconds) override { active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Emits whether or not the ticker is active, so a test that cares about a stopped clock has to
    // look at isActive itself.
    void fire() { Q_EMIT ticked(); }
};

// Logs what the controller asks for in plain lists and counters, and answers from the public
// fields. The coroutines finish without suspending, so a request is answered as soon as it is
// made.
class FakeTurnPorts : public TranslateScreenPorts
{
public:
    QString folder;
    int maxSeconds = 60;
    // The female default lets a test get past the speaker question without setup; nullopt answers
    // it with no choice.
    std::optional<QString> speakerAnswer = QStringLiteral("female");
    bool privacyAnswer = true;
    // Taken from the front, one per question. Once it is empty the answer is nullopt, the same as
    // a question left without a choice.
    std::deque<std::optional<QString>> languageAnswers;
    // Each call takes the next reply; an exception code throws instead.
    std::deque<QJsonObject> replies;
    // Looked at before replies and leaves them alone: with one failure and one reply queued, the
    // first call throws and the second gets the reply.
    std::deque<QString> failures;
    QList<TranslateTurnCall> calls;
    QStringList errors;
    QStringList stored;
    int languageQuestions = 0;
    int warmUps = 0;
    int lightTaps = 0;
    int mediumTaps = 0;
    int micOff = 0;
    int voiceStops = 0;
    int voicesForgotten = 0;
    QStringList played;
    TranslateStoredConversation storedRows;
    // Stays in force until a test clears it, unlike the queued failures, which are used up one by
    // one.
    bool storedFails = false;
    QStringList storedReads;
    QList<QVariantMap> events;

    QCoro::Task<QJsonObject> translateTurn(TranslateTurnCall call) override
    {
        // Logged ahead of the failure check, so calls also holds the turns that were refused.
        calls << call;
        if (!failures.empty()) {
            const QString code = failures.front();
            failures.pop_front();
            throw TranslateException(code, 400);
        }
        // An empty queue gives an empty object, a reply with neither a turn nor a session in it.
        QJsonObject reply = replies.empty() ? QJsonObject() : replies.front();
        if (!replies.empty())
            replies.pop_front();
        co_return reply;
    }
    void warmTranslate() override { ++warmUps; }
    int maxTurnSeconds() override { return maxSeconds; }
    QString temporaryFolder() override { return folder; }
    QCoro::Task<std::optional<QString>> askSpeaker() override { co_return speakerAnswer; }
    QCoro::Task<bool> confirmMicPrivacy() override { co_return privacyAnswer; }
    QCoro::Task<std::optional<QString>> askTheirLanguage(QString, QStringList) override
    {
        ++languageQuestions;
        std::optional<QString> answer;
        if (!languageAnswers.empty()) {
            answer = languageAnswers.front();
            languageAnswers.pop_front();
        }
        co_return answer;
    }
    void showError(const QString &text) override { errors << text; }
    void showMicrophoneOff() override { ++micOff; }
    void lightHaptic() override { ++lightTaps; }
    void mediumHaptic() override { ++mediumTaps; }
    void track(const QString &event, const QVariantMap &properties) override
    {
        // The name goes into a copy of the properties, so one map per event is enough to check
        // both; a property that was itself called event would be overwritten.
        QVariantMap entry = properties;
        entry.insert(QStringLiteral("event"), event);
        events << entry;
    }
    // Both store methods share one list with a prefix, which lets a test check the order of writes
    // as well as their values, for example speaker:female and then theirs:th.
    void storeSpeaker(const QString &speaker) override { stored << QStringLiteral("speaker:") + speaker; }
    void storeTheirs(const QString &code) override { stored << QStringLiteral("theirs:") + code; }
    QCoro::Task<TranslateStoredConversation> storedConversation(QString sessionId) override
    {
        storedReads << sessionId;
        if (storedFails)
            throw std::runtime_error("offline");
        co_return storedRows;
    }
    void stopVoice() override { ++voiceStops; }
    void playVoice(const TranslateTurn &turn) override { played << turn.id; }
    void forgetVoices() override { ++voicesForgotten; }
};


// The voice function and its addresses as the test says: each call takes the next reply or failure code.
class FakeVoicePorts : public TranslateVoicePorts
{
public:
    QString folder;
    std::deque<QJsonObject> replies;
    std::deque<QString> failures;
    QStringList calls;
    QStringList speakers;
    QStringList signedPaths;
    bool signingFails = false;
    QStringList fetched;
    QByteArray fetchedBytes = QByteArray("RIFFfetched");
    QStringList errors;
    // Set while a reply is held back, to look at the screen mid-request.
    bool holdReplies = false;
    // Counts the requests that reached the hold, so a test can wait until one is really in flight
    // before it looks at the screen.
    int heldCalls = 0;

    QCoro::Task<QJsonObject> translateVoice(QString speaker, QString turnId) override
    {
        calls << turnId;
        speakers << speaker;
        // The hold comes after the logging but before the queues, so a held call shows up in calls
        // while its reply or failure stays unused.
        if (holdReplies) {
            ++heldCalls;
            QTimer never;
            // The timer is never started, so its timeout does not come and the coroutine stays
            // suspended here. Clearing holdReplies affects later calls and does not wake this one.
            co_await qCoro(&never, &QTimer::timeout);
        }
        if (!failures.empty()) {
            const QString code = failures.front();
            failures.pop_front();
            throw TranslateException(code, 200);
        }
        // With nothing queued the reply carries a small base64 clip under audio, so tests that
        // only need some voice to play can skip the setup.
        QJsonObject reply = replies.empty() ? QJsonObject{{"audio", QString::fromLatin1(QByteArray("RIFFvoice").toBase64())}}
                                            : replies.front();
        if (!replies.empty())
            replies.pop_front();
        co_return reply;
    }
    QCoro::Task<QString> signedVoiceUrl(QString path) override
    {
        signedPaths << path;
        if (signingFails)
            throw std::runtime_error("no signing");
        // The result keeps the path at its end and begins with the https scheme, so it passes
        // voiceUrlAllowed below.
        co_return QStringLiteral("https://storage.example/") + path;
    }
    bool voiceUrlAllowed(const QString &url) override { return url.startsWith(QLatin1String("https://")); }
    QCoro::Task<QByteArray> fetchVoice(QString url) override
    {
        fetched << url;
        co_return fetchedBytes;
    }
    QString voiceFolder() override { return folder; }
    void showVoiceError(const QString &text) override { errors << text; }
};

// The sheets and functions of the conversation actions as the test says.
class FakeActionPorts : public TranslateActionPorts
{
public:
    std::deque<std::optional<QString>> languageAnswers;
    QList<TranslateLangQuestion> questions;
    // Left empty, it acts as a sheet closed without a choice.
    std::optional<TranslateFixChoice> fixAnswer;
    QStringList fixGuesses;
    std::deque<QJsonObject> fixReplies;
    // Not a queue: once set, every translateFix throws this code until the test resets it, and
    // fixReplies is not touched meanwhile.
    std::optional<QString> fixFailure;
    QStringList fixCalls;
    // Resetting it makes saving fail with the code failed; otherwise it is the id that the save
    // returns.
    std::optional<QString> savedNote = QStringLiteral("note-1");
    QStringList saveCalls;
    QStringList opened;
    QStringList stored;
    QStringList errors;
    QList<QVariantMap> events;

    QCoro::Task<std::optional<QString>> askLanguage(TranslateLangQuestion question) override
    {
        questions << question;
        std::optional<QString> answer;
        if (!languageAnswers.empty()) {
            answer = languageAnswers.front();
            languageAnswers.pop_front();
        }
        co_return answer;
    }
    QCoro::Task<std::optional<TranslateFixChoice>> askFix(QString heardLang, QString myLang,
                                                           std::optional<QString> theirLang, QString toLang) override
    {
        // Joins the four arguments into one comparable string, with a dash for an unknown other
        // language: heard my, mine my, none, to th gives my|my|-|th.
        fixGuesses << heardLang + QLatin1Char('|') + myLang + QLatin1Char('|') + theirLang.value_or("-")
                          + QLatin1Char('|') + toLang;
        co_return fixAnswer;
    }
    QCoro::Task<QJsonObject> translateFix(QString heardLang, QString toLang, QString turnId) override
    {
        // Reads as turn, heard language, target language: t1:ja>my is turn t1, heard as ja and
        // translated into my.
        fixCalls << turnId + QLatin1Char(':') + heardLang + QLatin1Char('>') + toLang;
        if (fixFailure)
            throw TranslateException(*fixFailure, 200);
        QJsonObject reply = fixReplies.empty() ? QJsonObject() : fixReplies.front();
        if (!fixReplies.empty())
            fixReplies.pop_front();
        co_return reply;
    }
    QCoro::Task<QString> translateSaveNote(QString meLabel, QString sessionId, QString themLabel) override
    {
        saveCalls << meLabel + QLatin1Char('|') + sessionId + QLatin1Char('|') + themLabel;
        if (!savedNote)
            throw TranslateException(QStringLiteral("failed"), 500);
        co_return *savedNote;
    }
    void openNote(const QString &noteId) override { opened << noteId; }
    void storeMyLang(const QString &code) override { stored << QStringLiteral("mine:") + code; }
    void storeTheirPick(const std::optional<QString> &code) override
    {
        // No pick is written as pick:auto, so a return to Auto can be told apart from no write at
        // all.
        stored << QStringLiteral("pick:") + code.value_or(QStringLiteral("auto"));
    }
    void showActionError(const QString &text) override { errors << text; }
    void trackAction(const QString &event, const QVariantMap &properties) override
    {
        QVariantMap entry = properties;
        entry.insert(QStringLiteral("event"), event);
        events << entry;
    }
};

// Builds a turn as the screen would hold it; from my to th the translation reads [th] hello. The
// attribute keeps a source that includes this header without calling the function free of
// unused-function warnings, since it has internal linkage.
[[maybe_unused]] TranslateTurn shownTurn(const QString &id, const QString &from, const QString &to, bool voiced = false)
{
    TranslateTurn turn;
    turn.id = id;
    turn.fromLang = from;
    turn.toLang = to;
    turn.heard = QStringLiteral("hello");
    turn.translation = QStringLiteral("[") + to + QStringLiteral("] hello");
    turn.hasVoice = voiced;
    return turn;
}

// The id is built from the languages, so my to ja gives t-myja. Two replies in the same direction
// therefore share an id, which matters to a test that tells turns apart by it.
[[maybe_unused]] QJsonObject turnReply(const QString &from, const QString &to, const QString &session = QStringLiteral("s1"))
{
    const QJsonObject turn{{"id", "t-" + from + to},
                           {"fromLang", from},
                           {"toLang", to},
                           {"heard", "hello"},
                           {"translation", "[" + to + "] hello"},
                           {"durationS", 1.0}};
    return QJsonObject{{"turn", turn}, {"sessionId", session}};
}

// A reply that asks for the target language and carries no turn.
[[maybe_unused]] QJsonObject askReply()
{
    return QJsonObject{{"needsTarget", true}};
}

// One screen with its fakes. The tickers are made in order: the hold clock first, then the level poll.
struct TurnScreen
{
    // Members are destroyed in reverse order, so the controller, declared last, goes before the
    // recorder and ports it was given, and the folder with the clips goes after them all.
    QTemporaryDir dir;
    FakeTurnPorts ports;
    FakeTurnRecorder recorder;
    // Both tickers are plain pointers into objects handed over to the controller, so they are
    // usable only as long as it keeps them.
    FakeTicker *tick = nullptr;
    FakeTicker *levelTick = nullptr;
    std::unique_ptr<TranslateScreenController> screen;

    TurnScreen()
    {
        ports.folder = dir.path();
        screen = std::make_unique<TranslateScreenController>(ports, recorder, [this] {
            // Relies on the order in which the controller asks for tickers. On the first call tick
            // is null and gets the pointer; on the second tick is set, so levelTick gets it. A
            // swapped order would make ticks drive the wrong clock.
            auto ticker = std::make_unique<FakeTicker>();
            (tick ? levelTick : tick) = ticker.get();
            // The lambda's return type is deduced, so the conversion to the base pointer is
            // spelled out.
            return std::unique_ptr<HoldTicker>(std::move(ticker));
        });
        screen->setSpeaker(QStringLiteral("female"));
        screen->setLanguages(QStringLiteral("my"), std::nullopt, std::nullopt, {});
    }

    void ticks(int count)
    {
        // Moves the hold clock alone; a test that wants a level reading has to fire levelTick
        // itself.
        for (int i = 0; i < count; ++i)
            tick->fire();
    }
    // Holds for the given ticks and lets go; true once the turn is over.
    bool holdFor(int count)
    {
        // The hold has to be on as soon as startHold returns. If it is not, no tick is fired and
        // endHold is not called.
        screen->startHold();
        if (!screen->isHolding())
            return false;
        ticks(count);
        screen->endHold();
        // Runs the event loop while waiting, which the recorder needs because its stopped signal
        // comes from a timer. A turn still busy after five seconds also gives false.
        return QTest::qWaitFor([this] { return !screen->isBusy(); }, 5000);
    }
    // Counts files directly in the folder. ConversationScreen gives the same folder to its voice
    // ports, so files put there would be counted too.
    int clipsLeft() const { return int(QDir(dir.path()).entryList(QDir::Files).size()); }
};

// A screen with its voice playback and conversation actions, on a fake player, opened on the given turns.
struct ConversationScreen : TurnScreen
{
    FakeVoicePorts voicePorts;
    FakeActionPorts actionPorts;
    FakeAudioPlayer player;
    // Declared after the player and ports and destroyed before them; actions goes first of all, as
    // it was built on voice. The controller belongs to the base and outlives both.
    std::unique_ptr<TranslateVoicePlayback> voice;
    std::unique_ptr<TranslateConversationActions> actions;

    explicit ConversationScreen(const QList<TranslateTurn> &turns = {}, bool load = true)
    {
        voicePorts.folder = dir.path();
        voice = std::make_unique<TranslateVoicePlayback>(*screen, voicePorts, player);
        actions = std::make_unique<TranslateConversationActions>(*screen, *voice, actionPorts);
        // Without turns nothing is loaded, whatever load says. Passing false lets a test fill
        // storedRows or set a failure before it calls load itself.
        if (!turns.isEmpty() && load) {
            ports.storedRows.turns = turns;
            screen->setSessionId(QStringLiteral("s1"));
            screen->load();
        }
    }
    const TranslateTurn &turn(int index) const { return screen->turns().at(index); }
};


} // namespace
