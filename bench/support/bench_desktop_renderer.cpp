/*
 * Lets one benchmark program measure two renderers by starting itself again as a child process,
 * and checks that each process draws with the renderer it stands for. takeRendererOptions has to
 * run first, because it takes the renderer options out of argv and sets g_renderer, which
 * currentRenderer and drawsWithItsRenderer read later. In the parent, runOpenGlChild starts the X
 * server, builds the child's arguments and environment, spawns the executable and turns its wait
 * status into an exit code. The child parses its command line the same way, finds the child option
 * there and so becomes the OpenGL run.
 */
#include "bench_desktop_renderer.h"
#include "virtual_display.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSGRendererInterface>
#include <QStandardPaths>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern char **environ;

namespace corvella::bench {

namespace {

// Added by runOpenGlChild and recognised by takeRendererOptions; a child started without it would
// act as a parent and start a child of its own.
constexpr const char *kChildOption = "--opengl-child";
Renderer g_renderer = Renderer::software;

// The pointers borrow the strings' own storage, so the vector passed in must outlive the result
// and stay unchanged. The closing null pointer is how posix_spawn finds the end of the list.
std::vector<char *> pointersTo(const std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (const std::string &s : strings)
        pointers.push_back(const_cast<char *>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// llvmpipe's rasteriser threads, one for each processor the run may use, unless the caller chose.
std::string rasteriserThreads()
{
    if (const char *chosen = std::getenv("LP_NUM_THREADS"); chosen && *chosen)
        return chosen;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) != 0)
        return "1";
    // Counting the affinity mask rather than the machine's processors respects a pinned run: held
    // to 4 of 16 processors, it gives "4".
    return std::to_string(std::max(1, CPU_COUNT(&processors)));
}

// This process's environment with the child's platform, display and renderer in place of the caller's.
std::vector<std::string> childEnvironment(const std::string &display, const std::string &threads)
{
    // Inherited values are dropped first so that no name appears twice. WAYLAND_DISPLAY and
    // QT_QUICK_BACKEND get no new value: runWithRenderers sets the latter to "software" for the
    // offscreen run, and passing it on would keep the child from drawing with OpenGL.
    static const char *const replaced[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "QT_QUICK_BACKEND",
                                           "QSG_RHI_BACKEND", "LP_NUM_THREADS"};
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::none_of(std::begin(replaced), std::end(replaced), [&name](const char *r) { return name == r; }))
            environment.push_back(text);
    }
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("DISPLAY=" + display);
    environment.emplace_back("QSG_RHI_BACKEND=opengl");
    environment.push_back("LP_NUM_THREADS=" + threads);
    return environment;
}

int skipped(const std::string &why)
{
    std::printf("opengl: %s; only the software renderer (offscreen) is measured.\n", why.c_str());
    std::printf("corvella-skipped\tthe OpenGL run (xcb on Xvfb)\t%s\n", why.c_str());
    std::fflush(stdout);
    return 0;
}

const char *apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software: return "the software renderer";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    case QSGRendererInterface::Direct3D11: return "Direct3D 11";
    case QSGRendererInterface::Metal: return "Metal";
    case QSGRendererInterface::Null: return "the null renderer";
    default: return "an unknown graphics API";
    }
}

// glGetString returns null on an error, and a std::string must not be built from null, hence the
// "?".
std::string glString(QOpenGLFunctions *gl, GLenum name)
{
    const auto *value = reinterpret_cast<const char *>(gl->glGetString(name));
    return value ? value : "?";
}

} // namespace

RendererRuns takeRendererOptions(int &argc, char **argv)
{
    RendererRuns runs;
    int kept = 1;
    // Closes the gaps in place: `kept` is the next slot to fill and does not overtake `i`. From
    // "prog --renderer=opengl --benchmark_filter=X", argv keeps the program and the filter, and
    // argc becomes 2.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == kChildOption) {
            runs.openGlChild = true;
        } else if (argument == "--renderer=software") {
            runs.openGl = false;
        } else if (argument == "--renderer=opengl") {
            runs.software = false;
        } else if (argument.rfind("--renderer=", 0) == 0) {
            std::fprintf(stderr, "%s: give --renderer=software or --renderer=opengl\n", argument.c_str());
            std::exit(2);
        } else {
            runs.passedOn.push_back(argument);
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    g_renderer = runs.openGlChild ? Renderer::openGl : Renderer::software;
    return runs;
}

Renderer currentRenderer()
{
    return g_renderer;
}

bool drawsWithItsRenderer(QQuickWindow &window)
{
    const bool openGlAsked = g_renderer == Renderer::openGl;
    // A window on an X server draws only once the server has shown it.
    for (QDeadlineTimer deadline(10'000); openGlAsked && !window.isExposed() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (openGlAsked && !window.isExposed()) {
        const char *display = std::getenv("DISPLAY");
        std::fprintf(stderr, "opengl: the window was not shown on %s within 10 s\n", display ? display : "the display");
        return false;
    }
    // The driver's strings are read in the scene graph's own context, current while it draws.
    std::string driver;
    // With a threaded render loop this signal comes from the render thread, so only a direct
    // connection runs the lambda where the context is current. Under the software renderer there
    // is no context and `driver` stays empty. The lambda holds a reference to that local, which is
    // why the hook is disconnected right after the grab.
    const QMetaObject::Connection hook = QObject::connect(
        &window, &QQuickWindow::beforeRendering, &window,
        [&driver] {
            QOpenGLContext *context = QOpenGLContext::currentContext();
            if (context && driver.empty())
                driver = ", GL_RENDERER " + glString(context->functions(), GL_RENDERER) + ", GL_VERSION "
                    + glString(context->functions(), GL_VERSION);
        },
        Qt::DirectConnection);
    QCoreApplication::sendPostedEvents();
    // Grabbing renders a frame before it returns, so the hook has run and the graphics API is
    // settled when they are read below; the image itself is not needed.
    [[maybe_unused]] const QImage frame = window.grabWindow();
    QObject::disconnect(hook);
    const QSGRendererInterface *renderer = window.rendererInterface();
    const QSGRendererInterface::GraphicsApi api = renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown;
    static bool logged = false;
    if (!logged) {
        logged = true;
        const char *threads = std::getenv("LP_NUM_THREADS");
        std::printf("renderer: %s on %s%s%s%s\n", apiName(api), qPrintable(QGuiApplication::platformName()),
                    driver.c_str(), threads ? ", LP_NUM_THREADS " : "", threads ? threads : "");
        std::fflush(stdout);
    }
    const QSGRendererInterface::GraphicsApi asked = openGlAsked ? QSGRendererInterface::OpenGL
                                                                : QSGRendererInterface::Software;
    // A window without a renderer interface counts as Unknown, which equals neither expected API
    // and so fails here too.
    if (api != asked) {
        std::fprintf(stderr, "the scene graph draws with %s, not %s: its figures would not be that renderer's\n",
                     apiName(api), apiName(asked));
        return false;
    }
    return true;
}

int runOpenGlChild(const std::vector<std::string> &arguments)
{
    const std::string xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toStdString();
    if (xvfb.empty())
        return skipped("Xvfb is not installed");
    std::string failure;
    // Held until this function returns, which is after the wait for the child, since the child
    // draws on this display.
    const std::unique_ptr<VirtualDisplay> display = VirtualDisplay::start(xvfb, &failure);
    if (!display)
        return skipped("Xvfb did not start (" + failure + ")");
    char self[4096] = {};
    // readlink writes no terminating null, so the path is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "opengl: the program could not find its own file: %s\n", std::strerror(errno));
        return 1;
    }
    std::vector<std::string> childArguments{std::string(self, size_t(length)), kChildOption};
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());
    const std::string threads = rasteriserThreads();
    const std::vector<std::string> environment = childEnvironment(display->display(), threads);
    std::printf("opengl: xcb on Xvfb %s, QSG_RHI_BACKEND=opengl, LP_NUM_THREADS=%s\n", display->display().c_str(),
                threads.c_str());
    // The child writes to the same output, so what is buffered here goes out first to keep the
    // lines in order.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<char *> argv = pointersTo(childArguments);
    std::vector<char *> envp = pointersTo(environment);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno. Without file actions the
    // child inherits this process's standard output and error.
    if (const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()); spawned != 0) {
        std::fprintf(stderr, "opengl: the run did not start: %s\n", std::strerror(spawned));
        return 1;
    }
    int status = 0;
    // A signal handled in this process can interrupt the wait, which is then simply taken up
    // again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "opengl: the run ended by signal %d\n", WTERMSIG(status));
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace corvella::bench
