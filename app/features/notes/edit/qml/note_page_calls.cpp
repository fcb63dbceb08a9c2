#include "features/notes/edit/qml/note_page_calls.h"

#include "core/providers/platform_providers.h"
#include "features/notes/edit/qml/note_column_writer.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

NotePageCalls notePageCalls(ProviderScope &scope)
{
    QPointer<NoteColumnWriter> writer(&scope.read(noteColumnWriterProvider));
    QPointer<ProviderScope> guarded(&scope);
    NotePageCalls calls;
    calls.updateColumns = [writer](QString id, QJsonObject columns) -> QCoro::Task<std::optional<Note>> {
        if (!writer)
            throw std::runtime_error("the notes are no longer available");
        auto writing = writer->updateColumns(id, columns);
        co_return co_await std::move(writing);
    };
    calls.refreshOne = [writer](QString id) -> QCoro::Task<> {
        if (!writer)
            co_return;
        auto reading = writer->refreshOne(id);
        co_await std::move(reading);
    };
    calls.track = [guarded](QString name, QVariantMap parameters) {
        if (guarded)
            QCoro::connect(guarded->read(analyticsClientProvider).logEvent(name, parameters), guarded.data(), [] { });
    };
    return calls;
}

} // namespace corvella
