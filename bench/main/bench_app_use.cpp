// Memory in use: the app's root view, signed in against the stand-in backend, goes three times through the same
// round of what a person does most (it opens and closes 50 notes, runs 20 searches and plays 10 s of 5 notes),
// and its resident memory after the third round is held to what it was after the first: memory that grows
// with use would grow from one round to the next. The app runs in a process of its own (this program, asked to
// with CORVELLA_BENCH_USE_SCRIPT), offscreen, with fresh XDG folders, a keyring of its own holding the session
// a sign-in left, and a sound server of its own whose null sink the notes play into.
//
// Rows: resident memory after the third round against after the first (<= 1.1x), and the process's peak over
// the three rounds beside its peak when the notes had arrived after the start (reported, the rounds' own cost;
// <= 2x, the start-up's pages and the note page's, player's and palette's together).
#include "app_use_rounds.h"
#include "backend_client/session.h"
#include "backend_fixture.h"
#include "bench_goals.h"
#include "core/auth/secure_session_storage.h"
#include "core/config/env.h"
#include "e2e_sound.h"
#include "keychain/secret_service_keychain_store.h"
#include "private_keyring.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <QCoroTask>

#include <cstdio>
#include <map>
#include <optional>

using namespace corvella;
using namespace corvella::bench;

namespace {

const char *const kScriptVariable = "CORVELLA_BENCH_USE_SCRIPT";
constexpr int kNotes = 50;
constexpr int kPlayedNotes = 5;
constexpr int kPlayMs = 2000;
constexpr int kRounds = 3;
constexpr int kRecordingSeconds = 20;

// Words the notes' texts are made of; each search looks for one of them.
const char *const kWords[] = {"harbour", "budget", "lantern", "orchard", "meeting", "ferry", "invoice", "garden",
                              "quarterly", "bicycle", "planning", "kitchen", "contract", "weather", "library",
                              "village", "supplier", "festival", "printer", "holiday"};
constexpr int kWordCount = int(std::size(kWords));

QString titleOf(int i)
{
    return QStringLiteral("Field log %1").arg(1000 + i);
}

// A dictated note's text: a few sentences drawn from the words, different for each note.
QString textOf(int i)
{
    QStringList sentences;
    for (int s = 0; s < 12; ++s) {
        const QString a = QString::fromLatin1(kWords[(i + s) % kWordCount]);
        const QString b = QString::fromLatin1(kWords[(i * 7 + s * 3) % kWordCount]);
        sentences << QStringLiteral("We talked about the %1 and the %2 again, and agreed to look at it next week.").arg(a, b);
    }
    return sentences.join(QLatin1Char(' '));
}

// A tone of kRecordingSeconds as an AAC recording, as the app's own recordings are stored.
std::optional<QByteArray> makeRecording(const QDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("tone.m4a"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                            QStringLiteral("sine=frequency=440:duration=%1").arg(kRecordingSeconds),
                                            "-ac", "1", "-c:a", "aac", "-b:a", "64k", file});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make the recording: %s\n", ffmpeg.readAllStandardError().constData());
        return std::nullopt;
    }
    QFile made(file);
    if (!made.open(QIODevice::ReadOnly))
        return std::nullopt;
    return made.readAll();
}

// The user's notes on the stand-in, the first kPlayedNotes with a recording in storage. False when the backend
// refused one.
bool seedNotes(test::BackendFixture &backend, const QString &token, const QString &userId, const QByteArray &recording)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QJsonArray rows;
    for (int i = 0; i < kNotes; ++i) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString created = QDateTime::fromMSecsSinceEpoch(now - qint64(i) * 3600'000, Qt::UTC).toString(Qt::ISODateWithMs);
        QJsonObject row{{"id", id}, {"user_id", userId}, {"title", titleOf(i)}, {"original_text", textOf(i)},
                        {"refined_text", textOf(i)}, {"language", "en"}, {"transcription_status", "completed"},
                        {"created_at", created}, {"updated_at", created}};
        if (i < kPlayedNotes) {
            const QString path = userId + QStringLiteral("/voice_memos/") + id + QStringLiteral(".m4a");
            const auto stored = backend.request("POST", QStringLiteral("/storage/v1/object/audio-recordings/") + path, recording,
                                                token, {{"Content-Type", "audio/mp4"}});
            if (stored.status != 200) {
                std::fprintf(stderr, "the recording was refused (%d): %s\n", stored.status, stored.body.constData());
                return false;
            }
            row.insert(QStringLiteral("audio_storage_path"), path);
            row.insert(QStringLiteral("audio_duration_seconds"), kRecordingSeconds);
        }
        rows.append(row);
    }
    const auto inserted = backend.requestJson("POST", QStringLiteral("/rest/v1/notes"), rows, token);
    if (inserted.status / 100 != 2) {
        std::fprintf(stderr, "the notes were refused (%d): %s\n", inserted.status, inserted.body.constData());
        return false;
    }
    return true;
}

// The session a sign-in leaves, in the keyring this process's session bus leads to.
bool storeSession(const QJsonObject &signedIn)
{
    const std::optional<Session> session = Session::fromJson(signedIn, QDateTime::currentSecsSinceEpoch());
    if (!session)
        return false;
    const QString stored = QString::fromUtf8(QJsonDocument(session->toJson()).toJson(QJsonDocument::Compact));
    return QCoro::waitFor([&]() -> QCoro::Task<bool> {
        SecretServiceKeychainStore keychain(Env::bundleId());
        co_await keychain.write(SecureSessionStorage::sessionKey, stored);
        co_return co_await keychain.read(SecureSessionStorage::sessionKey) == stored;
    }());
}

// Fresh XDG folders as the app finds them on every launch after the first, and the environment file that leads
// it to the stand-in; the variables that point the app there.
std::optional<QProcessEnvironment> appHome(const QDir &dir, const test::BackendFixture &backend)
{
    for (const char *sub : {"config", "data/Corvella/Corvella", "cache", "state", "env"})
        dir.mkpath(QString::fromLatin1(sub));
    // Without the first-launch marker the app would clear its keychain items at its start.
    QFile marker(dir.filePath(QStringLiteral("data/Corvella/Corvella/.installed")));
    if (!marker.open(QIODevice::WriteOnly))
        return std::nullopt;
    const QString origin = backend.url().toString();
    const QByteArray envFile = QStringLiteral("SUPABASE_URL=%1\nSUPABASE_ANON_KEY=%2\nWEB_BASE_URL=%1\n"
                                              "CONNECTIVITY_PROBE_URLS=%1/generate_204,%1/generate_204\n")
                                   .arg(origin, backend.anonKey()).toUtf8();
    for (const char *name : {".env", ".env.staging", ".env.dev"}) {
        QFile file(dir.filePath(QStringLiteral("env/") + QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(envFile) != envFile.size())
            return std::nullopt;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    const std::pair<const char *, const char *> folders[] = {
        {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"}};
    for (const auto &[variable, folder] : folders)
        environment.insert(QString::fromLatin1(variable), dir.filePath(QString::fromLatin1(folder)));
    environment.insert(QStringLiteral("CORVELLA_ENV_DIR"), dir.filePath(QStringLiteral("env")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

struct UseFigures
{
    std::optional<double> startupPeakMiB;
    std::map<int, double> roundMiB;
    std::optional<double> peakMiB;
};

std::optional<double> kibField(const QByteArray &line, const QByteArray &name)
{
    for (const QByteArray &field : line.split(' ')) {
        if (field.startsWith(name + '='))
            return field.mid(name.size() + 1).toDouble() / 1024.0;
    }
    return std::nullopt;
}

// Runs the app's process through the rounds; its figures as far as it got. Its log goes to `log`.
UseFigures runApp(QProcessEnvironment environment, const UseScript &script, const QString &log)
{
    environment.insert(QString::fromLatin1(kScriptVariable), useScriptText(script));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.setStandardErrorFile(log);
    app.start(QCoreApplication::applicationFilePath(), {});
    UseFigures figures;
    if (!app.waitForStarted(10000))
        return figures;
    QByteArray pending;
    const auto take = [&] {
        pending += app.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            std::printf("%s\n", line.constData());
            if (line.startsWith("corvella-use startup"))
                figures.startupPeakMiB = kibField(line, "peak_rss_kib");
            else if (line.startsWith("corvella-use round="))
                figures.roundMiB[line.mid(19).split(' ').value(0).toInt()] = kibField(line, "rss_kib").value_or(0);
            if (line.startsWith("corvella-use"))
                figures.peakMiB = kibField(line, "peak_rss_kib");
        }
        std::fflush(stdout);
    };
    QElapsedTimer clock;
    clock.start();
    while (app.state() != QProcess::NotRunning && clock.elapsed() < 900000) {
        app.waitForReadyRead(200);
        take();
    }
    if (app.state() != QProcess::NotRunning) {
        std::fprintf(stderr, "the app did not finish its rounds within 15 minutes\n");
        app.kill();
        app.waitForFinished(5000);
    }
    take();
    if (app.exitStatus() != QProcess::NormalExit || app.exitCode() != 0) {
        QFile errors(log);
        std::fprintf(stderr, "the app ended with status %d; the end of its log:\n", app.exitCode());
        if (errors.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", errors.readAll().right(6000).constData());
    }
    return figures;
}

UseScript benchScript()
{
    UseScript script;
    for (int i = 0; i < kNotes; ++i)
        script.titles << titleOf(i);
    // The user is new to the app: its first run adds the welcome note to the seeded ones.
    script.listedNotes = kNotes + 1;
    for (int i = 0; i < kWordCount; ++i)
        script.searches << QString::fromLatin1(kWords[i]);
    script.playedNotes = kPlayedNotes;
    script.playMs = kPlayMs;
    script.rounds = kRounds;
    return script;
}

void reportFigures(const UseFigures &figures)
{
    const auto round = [&](int n) -> std::optional<double> {
        const auto found = figures.roundMiB.find(n);
        return found == figures.roundMiB.end() ? std::nullopt : std::optional<double>(found->second);
    };
    reportRatioGoal("Resident memory in use, after round 3 vs after round 1", round(kRounds), round(1), "MiB", 1.1);
    reportRatioGoal("Peak memory in use, 3 rounds, vs start-up peak", figures.peakMiB, figures.startupPeakMiB, "MiB", 2.0);
}

int measureUse()
{
    const QString missing = test::PrivateKeyring::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "not installed (scripts/install-deps.sh): %s\n", qPrintable(missing));
        return 1;
    }
    PrivateSoundServer sound(e2e::appSoundSetup());
    const QString soundProblem = e2e::startAppSoundServer(sound);
    if (!soundProblem.isEmpty()) {
        std::fprintf(stderr, "the sound server cannot start: %s\n", qPrintable(soundProblem));
        return 1;
    }
    test::PrivateKeyring keyring;
    test::BackendFixture backend({QStringLiteral("--jwt-expiry"), QStringLiteral("86400")});
    QTemporaryDir root;
    if (!root.isValid() || !keyring.start() || !backend.start()) {
        std::fprintf(stderr, "the keyring or the stand-in did not start: %s\n", qPrintable(keyring.scriptOutput()));
        return 1;
    }
    const QJsonObject signedIn = backend.signInSession(QStringLiteral("use@example.com"));
    const std::optional<QByteArray> recording = makeRecording(QDir(root.path()));
    if (signedIn.isEmpty() || !recording
        || !seedNotes(backend, signedIn.value(QStringLiteral("access_token")).toString(), test::BackendFixture::userIdOf(signedIn), *recording)
        || !storeSession(signedIn)) {
        std::fprintf(stderr, "the signed-in user and their notes could not be prepared\n");
        return 1;
    }
    QDir(root.path()).mkpath(QStringLiteral("home"));
    std::optional<QProcessEnvironment> environment = appHome(QDir(root.filePath(QStringLiteral("home"))), backend);
    if (!environment)
        return 1;
    environment->insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), keyring.busAddress());
    environment->insert(QStringLiteral("PULSE_SERVER"), QString::fromLocal8Bit(sound.address()));
    // The app's log, kept where CORVELLA_BENCH_USE_LOG says (a failed round's log is cut to its end above).
    const QString log = qEnvironmentVariable("CORVELLA_BENCH_USE_LOG", root.filePath(QStringLiteral("app.log")));
    const UseFigures figures = runApp(*environment, benchScript(), log);
    reportFigures(figures);
    return goalsExitCode();
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray script = qgetenv(kScriptVariable);
    if (!script.isEmpty())
        return runAppUse(argc, argv, useScriptFromText(QString::fromUtf8(script)));
    if (qEnvironmentVariableIsEmpty("CORVELLA_BACKEND_BIN"))
        qputenv("CORVELLA_BACKEND_BIN", CORVELLA_BACKEND_BIN_PATH);
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvella"));
    QCoreApplication::setApplicationName(QStringLiteral("Corvella"));
    return measureUse();
}
