/*
 * Links a sheet to its caller through two callbacks and a stored result. openAndWait() puts the
 * handler in the sheet's properties, sends the request and suspends until finish() emits
 * finished(), then returns the stored result and schedules the handler's deletion.
 */
#include "features/todos/sheet/todo_sheet_handler.h"

#include "coro/next_emission.h"

#include <QPointer>

namespace corvella {

TodoSheetHandler::TodoSheetHandler(DraftChanged draftChanged, Submit submit, QObject *parent)
    : QObject(parent)
    , m_draftChanged(std::move(draftChanged))
    , m_submit(std::move(submit))
{
}

QCoro::Task<std::optional<QString>> TodoSheetHandler::nothing()
{
    co_return std::nullopt;
}

void TodoSheetHandler::reportDraft(const TodoDraft &draft)
{
    if (m_draftChanged)
        m_draftChanged(draft);
}

QCoro::Task<std::optional<QString>> TodoSheetHandler::submit(TodoDraft draft)
{
    // Not a coroutine: the save must not depend on this handler outliving it, since a sheet dismissed while
    // saving lets the caller drop its handler.
    if (!m_submit)
        return nothing();
    return m_submit(std::move(draft));
}

QCoro::Task<QVariant> TodoSheetHandler::openAndWait(TodoSheetHandler *handler, QVariantMap properties, Request request)
{
    QPointer<TodoSheetHandler> guarded(handler);
    properties.insert(QStringLiteral("handler"), QVariant::fromValue<QObject *>(handler));
    // The wait is set up before the request goes out, since a view could call finish() from within
    // it.
    auto closed = nextEmission(handler, &TodoSheetHandler::finished);
    request(properties);
    const bool emitted = co_await closed;
    const QVariant result = emitted && guarded ? guarded->result() : QVariant();
    if (guarded)
        guarded->deleteLater();
    co_return result;
}

void TodoSheetHandler::finish(const QVariant &result)
{
    // Stored before the signal, since openAndWait() reads it once woken.
    m_result = result;
    emit finished();
}

} // namespace corvella
