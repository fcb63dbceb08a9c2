// Serves the video screen's Qt Quick test a short clip from the stand-in's storage: made by ffmpeg (a
// two-second test pattern), uploaded to a public bucket, and fetched by the player over loopback http.
#include "backend_fixture.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QProcess>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace corvella;

// Prepares the clip on the first request and keeps the outcome. The object also owns the backend
// that serves the clip, so it has to live as long as the player is reading.
class VideoClipDriver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The clip's address, or empty with the reason in `problem`.
    Q_INVOKABLE QString clipUrl()
    {
        // serve() sets either the address or the problem, so it runs once and a failure is
        // remembered, not tried again.
        if (m_url.isEmpty() && m_problem.isEmpty())
            serve();
        return m_url;
    }
    Q_INVOKABLE QString problem() const { return m_problem; }

private:
    // Works in stages: find ffmpeg, make the file, start the backend, store the clip. A stage that
    // fails records its reason and returns, so m_url is set only after the last one.
    void serve()
    {
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) {
            m_problem = QStringLiteral("ffmpeg is not installed (scripts/install-deps.sh installs it)");
            return;
        }
        const QString clip = m_dir.filePath(QStringLiteral("clip.webm"));
        QProcess make;
        // Two seconds at 10 frames a second come to 20 frames of 160 by 90, small enough to encode
        // and upload quickly.
        make.start(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                            QStringLiteral("-i"), QStringLiteral("testsrc=duration=2:size=160x90:rate=10"),
                            QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-b:v"), QStringLiteral("200k"), clip});
        // Waits up to 30 s; ffmpeg's error output becomes part of the reason.
        if (!make.waitForFinished(30000) || make.exitCode() != 0) {
            m_problem = QStringLiteral("ffmpeg could not make the clip: ") + QString::fromUtf8(make.readAllStandardError());
            return;
        }
        QFile file(clip);
        if (!m_backend.start() || !file.open(QIODevice::ReadOnly)) {
            m_problem = QStringLiteral("the stand-in backend did not start");
            return;
        }
        // The bucket comes first because the upload names it. It is public so that the player can
        // fetch the clip without a key.
        const auto bucket = m_backend.requestJson("POST", "/storage/v1/bucket",
                                                  QJsonObject{{"name", "media"}, {"public", true}, {"owner_rule", "shared"}},
                                                  m_backend.serviceKey());
        const auto uploaded = m_backend.request("POST", "/storage/v1/object/media/clips/clip.webm", file.readAll(),
                                                m_backend.serviceKey(), {{"Content-Type", "video/webm"}});
        // Both answers are looked at together, so the message can show both status codes.
        if (bucket.status != 200 || uploaded.status != 200) {
            m_problem = QStringLiteral("the clip was not stored: %1 %2").arg(bucket.status).arg(uploaded.status);
            return;
        }
        // Reading goes through /object/public/, unlike the upload path, which needed the service
        // key.
        m_url = m_backend.url().toString() + QStringLiteral("/storage/v1/object/public/media/clips/clip.webm");
    }

    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    QString m_url;
    QString m_problem;
};

static void registerVideoClipDriver()
{
    // The callback creates the driver when QML first uses the singleton, and the engine then owns
    // it.
    qmlRegisterSingletonType<VideoClipDriver>("VideoClipTest", 1, 0, "VideoClipDriver",
                                              [](QQmlEngine *, QJSEngine *) -> QObject * { return new VideoClipDriver(); });
}
// Runs while the application object is being constructed, so the type is registered before any QML
// that imports it is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerVideoClipDriver)

#include "video_clip_driver.moc"
