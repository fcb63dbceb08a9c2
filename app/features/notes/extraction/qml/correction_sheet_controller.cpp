/*
 * Runs a sheet's action one at a time, holding the busy flag meanwhile and reporting the outcome
 * by signals.
 */
#include "features/notes/extraction/qml/correction_sheet_controller.h"

#include "core/errors/error_helpers.h"

namespace corvella {

QCoro::Task<> CorrectionSheetController::run(std::function<QCoro::Task<>(ProviderScope &)> action, QString successMessage)
{
    QPointer<CorrectionSheetController> self(this);
    QPointer<ProviderScope> scope = m_scope;
    if (m_busy || !scope)
        co_return;
    m_busy = true;
    emit busyChanged();
    try {
        QCoro::Task<> running = action(*scope);
        co_await std::move(running);
    } catch (...) {
        // A sheet dismissed meanwhile says nothing.
        if (!self)
            co_return;
        // Busy is lowered before failed is emitted, so a handler that tries again at once is not
        // turned away by the check above.
        m_busy = false;
        emit busyChanged();
        emit failed(friendlyErrorMessage(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    emit busyChanged();
    emit succeeded(successMessage);
}

} // namespace corvella
