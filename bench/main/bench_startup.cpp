// Start-up of the app's host program beside an empty Qt Quick window with the Material style (the anchor) and
// the floor (bench_startup_floor: what the start-up order needs before a first frame, without the app's code,
// the anchor of the memory rows), each started as a fresh process many times, in turn, under the same
// platform plugin: offscreen, and xcb on a virtual X server when Xvfb is installed. Measured for each start:
// from just before the process is started to the arrival of its first-frame line, and the peak resident memory
// the kernel reports once it has ended. The figures are the medians.
//
// The app runs with CORVELLA_BENCH_FIRST_FRAME=1, so it reports the first frame of the screen that follows the
// splash's decision and quits; the splash's own wait (from its first frame to its decision, reported by the
// app) is left out. Its environment file points the backend at a closed loopback port, so nothing before its
// first frame can wait on the network, and it gets fresh XDG folders. Two cases:
// - signed out (the sign-in screen): a session bus address that leads nowhere, so that it never reaches the
//   user's keyring (its keychain calls fail at once: the time a real keyring takes is not in the figures);
// - signed in with 10,000 notes in its local cache (the notes screen): a D-Bus session with a keyring of its
//   own (scripts/with-keyring.sh --private, started once for all the runs), holding the session a sign-in
//   leaves, and the cache, both written beforehand by bench_startup_seed through the app's own code. The
//   keyring's answers are in these figures, as on a desktop.
//
// Goals: time to the first frame within 1.5x of the empty window's, peak memory within 1.5x of the floor's.
// Usage: bench_startup [--runs N] [--offscreen-only] [--app-prefix "COMMAND ARGUMENTS"] [--app-env NAME=VALUE]...
// The last three serve scripts/startup-layout.sh, which starts the app under a profiler in the same cases:
// --app-prefix starts the app through the given command (its words split at spaces), with a time-out of ten
// minutes instead of one, and each --app-env adds a variable to the app's environment only.
#include "bench_goals.h"
#include "startup_runs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <type_traits>

extern char **environ;

using namespace corvella::bench;

namespace {

constexpr double kGoalRatio = 1.5;
constexpr auto kTimeout = std::chrono::seconds(60);
constexpr auto kProfiledTimeout = std::chrono::seconds(600);
constexpr int kSignedInNotes = 10000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The process environment with the benchmark's own values in place of anything that could lead the programs
// to the user's desktop session, keyring or data.
std::vector<std::string> environmentWith(const std::map<std::string, std::string> &own)
{
    static const char *const dropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QUICK_CONTROLS_STYLE"};
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string key = text.substr(0, text.find('='));
        if (own.count(key) || std::find(std::begin(dropped), std::end(dropped), key) != std::end(dropped))
            continue;
        result.push_back(text);
    }
    for (const auto &[key, value] : own)
        result.push_back(key + "=" + value);
    return result;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

struct Figures
{
    std::vector<double> ms;
    std::vector<double> peakMiB;
    std::vector<double> splashWaitMs;
    // Only from programs that report it.
    std::vector<double> pagesMs;
};

void printSpread(const char *who, const Figures &figures)
{
    const auto [fastest, slowest] = std::minmax_element(figures.ms.begin(), figures.ms.end());
    std::printf("  %-12s first frame median %.1f ms (%.1f to %.1f), peak memory median %.1f MiB", who,
                median(figures.ms), *fastest, *slowest, median(figures.peakMiB));
    if (median(figures.splashWaitMs) > 0)
        std::printf(", splash wait left out: median %.0f ms", median(figures.splashWaitMs));
    if (!figures.pagesMs.empty())
        std::printf(", its pages drawn a median %.1f ms after its first frame", median(figures.pagesMs));
    std::printf("\n");
}

struct Options
{
    int runs = 20;
    bool offscreenOnly = false;
    std::vector<std::string> appPrefix;
    std::vector<std::string> appEnvironment;
};

// The options, or none (after saying why) when one is not understood.
std::optional<Options> optionsFrom(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--offscreen-only") {
            options.offscreenOnly = true;
        } else if (option == "--runs" && hasValue) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--app-prefix" && hasValue) {
            std::istringstream words(argv[++i]);
            for (std::string word; words >> word;)
                options.appPrefix.push_back(word);
        } else if (option == "--app-env" && hasValue && std::strchr(argv[i + 1], '=') != nullptr) {
            options.appEnvironment.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "bench_startup: not understood: %s\n", option.c_str());
            return std::nullopt;
        }
    }
    return options;
}

// Runs the three programs `options.runs` times in turn after one start of each that is not counted (it fills
// the system's file cache and the app's first-launch marker). False when a start failed.
// `subject` names the case in the rows, `label` in the logs' names; the floor sends its request to `refusedUrl`.
bool measure(const std::string &subject, const std::string &label, const std::string &platform,
             const std::vector<std::string> &environment, const Options &options, const QString &logDir,
             const std::string &refusedUrl)
{
    std::vector<std::string> appCommand = options.appPrefix;
    appCommand.push_back(CORVELLA_HOST_PATH);
    std::vector<std::string> appEnvironment = environment;
    appEnvironment.insert(appEnvironment.end(), options.appEnvironment.begin(), options.appEnvironment.end());
    const struct
    {
        const char *who;
        std::vector<std::string> command;
        const std::vector<std::string> &environment;
        std::chrono::seconds timeout;
    } programs[] = {
        {"app", appCommand, appEnvironment, options.appPrefix.empty() ? kTimeout : kProfiledTimeout},
        {"empty window", {CORVELLA_EMPTY_WINDOW_PATH}, environment, kTimeout},
        {"floor", {CORVELLA_FLOOR_PATH, refusedUrl}, environment, kTimeout},
    };
    constexpr int kPrograms = int(std::extent_v<decltype(programs)>);
    const int runs = options.runs;
    Figures figures[kPrograms];
    for (int round = -1; round < runs; ++round) {
        for (int turn = 0; turn < kPrograms; ++turn) {
            // Which program goes first turns with each round, so that none always follows the same one.
            const int which = (round + 1 + turn) % kPrograms;
            const std::string log = QDir(logDir).filePath(QStringLiteral("%1-%2.log")
                                        .arg(QString::fromStdString(label + "-" + platform),
                                             QString::fromLatin1(programs[which].who).replace(QLatin1Char(' '), QLatin1Char('-')))).toStdString();
            const StartupRun run = startOnce(programs[which].command, programs[which].environment, log,
                                             programs[which].timeout);
            if (!run.ok) {
                std::fprintf(stderr, "%s (%s): %s; its error output:\n", programs[which].who, platform.c_str(),
                             run.failure.c_str());
                QFile errors(QString::fromStdString(log));
                if (errors.open(QIODevice::ReadOnly))
                    std::fprintf(stderr, "%s\n", errors.readAll().right(4000).constData());
                return false;
            }
            if (round < 0)
                continue;
            figures[which].ms.push_back(run.msToFirstFrame);
            figures[which].peakMiB.push_back(run.peakMiB);
            figures[which].splashWaitMs.push_back(run.splashWaitMs);
            if (run.pagesMs >= 0)
                figures[which].pagesMs.push_back(run.pagesMs);
        }
    }
    std::printf("%s, %s, %d starts each:\n", subject.c_str(), platform.c_str(), runs);
    for (int which = 0; which < kPrograms; ++which)
        printSpread(programs[which].who, figures[which]);
    std::fflush(stdout);
    reportRatioGoal("Start-up to first frame, " + subject + ", " + platform + ", vs empty window",
                    median(figures[0].ms), median(figures[1].ms), "ms", kGoalRatio);
    // Memory is held to the floor: what the start-up order itself brings (the keychain, the cache database, the
    // network stack, a window with an icon and text) is the least any start in that order holds, and the empty
    // window holds none of it.
    reportRatioGoal("Peak memory at first frame, " + subject + ", " + platform + ", vs floor program",
                    median(figures[0].peakMiB), median(figures[2].peakMiB), "MiB", kGoalRatio);
    return true;
}

// Fresh XDG folders and environment files for one case below `dir`, as the app finds them on every launch
// after the first; the variables that lead the app there. Empty when they could not be written.
std::map<std::string, std::string> prepareHome(const QDir &dir, const QByteArray &envFile)
{
    for (const char *sub : {"config", "data", "cache", "state", "runtime", "env", "logs", "keyring"})
        dir.mkpath(QString::fromLatin1(sub));
    for (const char *own : {"runtime", "keyring"})
        QFile::setPermissions(dir.filePath(QString::fromLatin1(own)), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Every launch after the first finds the first-launch marker in the app's data folder (organisation and
    // app "Corvella"). Without it the app would wipe its keychain items at every start here.
    dir.mkpath(QStringLiteral("data/Corvella/Corvella"));
    if (!writeFile(dir.filePath(QStringLiteral("data/Corvella/Corvella/.installed")), {}))
        return {};
    // One file per flavour, so that the benchmark runs whichever flavour the build has.
    for (const char *name : {".env", ".env.staging", ".env.dev"}) {
        if (!writeFile(dir.filePath(QStringLiteral("env/") + QString::fromLatin1(name)), envFile))
            return {};
    }
    return {
        {"XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toStdString()},
        {"XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toStdString()},
        {"XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toStdString()},
        {"XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toStdString()},
        {"XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toStdString()},
        {"CORVELLA_ENV_DIR", dir.filePath(QStringLiteral("env")).toStdString()},
        {"CORVELLA_KEYRING_DIR", dir.filePath(QStringLiteral("keyring")).toStdString()},
        {"CORVELLA_BENCH_FIRST_FRAME", "1"},
    };
}

// Prints the last part of a log, to say why a step failed.
void printLogTail(const QString &path)
{
    QFile log(path);
    if (log.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "%s\n", log.readAll().right(4000).constData());
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<Options> options = optionsFrom(argc, argv);
    if (!options)
        return 2;
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    const QDir dir(root.path());

    // The backend, the web links and the connectivity checks all point at a port that refuses connections.
    const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(closedLoopbackPort());
    const QByteArray envFile = "SUPABASE_URL=" + origin + "\nSUPABASE_ANON_KEY=bench-public-key\nWEB_BASE_URL=" + origin
        + "\nCONNECTIVITY_PROBE_URLS=" + origin + "/generate_204," + origin + "/generate_204\n";
    const std::string refusedUrl = (origin + "/generate_204").toStdString();
    dir.mkpath(QStringLiteral("signed-out"));
    dir.mkpath(QStringLiteral("signed-in"));
    std::map<std::string, std::string> signedOut = prepareHome(QDir(dir.filePath(QStringLiteral("signed-out"))), envFile);
    std::map<std::string, std::string> signedIn = prepareHome(QDir(dir.filePath(QStringLiteral("signed-in"))), envFile);
    if (signedOut.empty() || signedIn.empty())
        return 1;
    signedOut["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + signedOut["XDG_RUNTIME_DIR"] + "/no-bus";
    const QString logs = dir.filePath(QStringLiteral("logs"));
    dir.mkpath(QStringLiteral("logs"));

    const QString xvfb = options->offscreenOnly ? QString() : QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    std::unique_ptr<VirtualDisplay> display = xvfb.isEmpty() ? nullptr : VirtualDisplay::start(xvfb.toStdString());
    if (options->offscreenOnly) {
        std::printf("xcb: left out (--offscreen-only).\n");
    } else if (!display) {
        std::printf("xcb: %s; only offscreen is measured.\n",
                    xvfb.isEmpty() ? "Xvfb is not installed" : "Xvfb did not start");
    }
    // Each case under offscreen, then under xcb on the virtual display.
    const auto measureEverywhere = [&](const std::string &subject, const std::string &label,
                                       std::map<std::string, std::string> own) {
        own["QT_QPA_PLATFORM"] = "offscreen";
        bool ok = measure(subject, label, "offscreen", environmentWith(own), *options, logs, refusedUrl);
        if (display) {
            own["QT_QPA_PLATFORM"] = "xcb";
            own["DISPLAY"] = display->display();
            ok = measure(subject, label, "xcb (Xvfb)", environmentWith(own), *options, logs, refusedUrl) && ok;
        }
        return ok;
    };

    bool ok = measureEverywhere("signed out (sign-in screen)", "signed-out", signedOut);

    // The keyring lives as long as the signed-in runs; the seed and every start of the app use it.
    const QString keyringLog = dir.filePath(QStringLiteral("logs/keyring.log"));
    std::unique_ptr<PrivateKeyring> keyring =
        PrivateKeyring::start(CORVELLA_WITH_KEYRING_PATH, environmentWith(signedIn), keyringLog.toStdString());
    if (!keyring) {
        std::fprintf(stderr, "signed in: the private keyring did not start (scripts/install-deps.sh installs "
                             "dbus and gnome-keyring); its output:\n");
        printLogTail(keyringLog);
        return 1;
    }
    signedIn["DBUS_SESSION_BUS_ADDRESS"] = keyring->busAddress();
    const QString seedLog = dir.filePath(QStringLiteral("logs/seed.log"));
    if (runToEnd({CORVELLA_SEED_PATH, std::to_string(kSignedInNotes)}, environmentWith(signedIn), seedLog.toStdString()) != 0) {
        std::fprintf(stderr, "signed in: the session and the notes could not be prepared; the keyring said:\n");
        printLogTail(keyringLog);
        std::fprintf(stderr, "and the seed:\n");
        printLogTail(seedLog);
        return 1;
    }
    ok = measureEverywhere("signed in, 10,000 cached notes (notes screen)", "signed-in", signedIn) && ok;
    return ok ? goalsExitCode() : 1;
}
