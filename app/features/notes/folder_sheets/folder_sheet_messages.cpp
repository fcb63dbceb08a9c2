/*
 * Keeps a sheet's single message and tells the view through one signal when it changes. Showing
 * either kind drops the other, and a success also starts the timer that removes it.
 */
#include "features/notes/folder_sheets/folder_sheet_messages.h"

namespace corvella {

// A given factory must return a timer, because the other methods use m_timer unchecked.
FolderSheetMessages::FolderSheetMessages(QObject *parent, TimerFactory timers)
    : QObject(parent)
    , m_timer(timers ? timers() : std::make_unique<QtTriageTimer>())
{
}

QString FolderSheetMessages::bannerKind() const
{
    if (m_error)
        return QStringLiteral("error");
    if (m_success)
        return QStringLiteral("success");
    return QString();
}

QString FolderSheetMessages::bannerText() const
{
    return m_error ? *m_error : successText();
}

void FolderSheetMessages::showSheetError(const QString &message)
{
    m_timer->cancel();
    if (m_disposed)
        return;
    m_error = message;
    m_success.reset();
    emit changed();
}

void FolderSheetMessages::showSheetSuccess(const QString &message)
{
    // Without this, the timer of a success shown two seconds ago could clear the new one after a
    // single second.
    m_timer->cancel();
    if (m_disposed)
        return;
    m_success = message;
    m_error.reset();
    emit changed();
    m_timer->start(kSuccessLifetime, [this] {
        if (m_disposed || !m_success)
            return;
        m_success.reset();
        emit changed();
    });
}

void FolderSheetMessages::clearSheetMessage()
{
    m_timer->cancel();
    // With nothing shown no signal goes out, so clearing twice notifies once.
    if (m_disposed || (!m_error && !m_success))
        return;
    m_error.reset();
    m_success.reset();
    emit changed();
}

void FolderSheetMessages::dispose()
{
    m_timer->cancel();
    m_disposed = true;
}

} // namespace corvella
