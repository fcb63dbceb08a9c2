#pragma once

#include <QByteArray>

#include <exception>
#include <stdexcept>

namespace corvella {

// The microphone may not be recorded.
class MicPermissionDeniedException : public std::runtime_error
{
public:
    explicit MicPermissionDeniedException(bool permanentlyDenied)
        : std::runtime_error("Microphone permission denied")
        , m_permanentlyDenied(permanentlyDenied)
    {
    }
    // The system will no longer ask the user.
    bool permanentlyDenied() const { return m_permanentlyDenied; }

private:
    bool m_permanentlyDenied;
};

// A chunk cut finished its part but could not start the next one. The finished part's bytes travel with the
// error, so the caller keeps them and treats the take as stopped; the recorder is no longer recording.
class RecorderRestartError : public std::runtime_error
{
public:
    RecorderRestartError(QByteArray finishedPart, std::exception_ptr cause, const std::string &what)
        : std::runtime_error(what)
        , m_finishedPart(std::move(finishedPart))
        , m_cause(std::move(cause))
    {
    }
    const QByteArray &finishedPart() const { return m_finishedPart; }
    // What the restart failed with.
    std::exception_ptr cause() const { return m_cause; }

private:
    QByteArray m_finishedPart;
    std::exception_ptr m_cause;
};

} // namespace corvella
