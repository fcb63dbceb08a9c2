/*
 * Turns a failed step and the server's status into one message, built in the constructor as the
 * exception's what() and read back by text().
 */
#include "host/platform/sound_server.h"

namespace corvella {

namespace {

QString stepText(SoundServerError::Step step)
{
    switch (step) {
    case SoundServerError::Step::server:
        return QStringLiteral("no sound server");
    case SoundServerError::Step::defaultOutput:
        return QStringLiteral("default output");
    case SoundServerError::Step::monitorSource:
        return QStringLiteral("monitor source");
    case SoundServerError::Step::format:
        return QStringLiteral("file format unsupported");
    case SoundServerError::Step::captureStart:
        return QStringLiteral("capture start");
    case SoundServerError::Step::streamList:
        return QStringLiteral("recording streams");
    }
    // Reached only by a value outside the enum; having no default label lets compilers warn about
    // an unhandled step.
    return QString();
}

} // namespace

// Step monitorSource with status -5 reads "monitor source (-5)".
SoundServerError::SoundServerError(Step step, int status)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(stepText(step)).arg(status).toStdString())
    , m_step(step)
    , m_status(status)
{
}

QString SoundServerError::text() const
{
    return QString::fromStdString(what());
}

SoundServer::~SoundServer() = default;

} // namespace corvella
