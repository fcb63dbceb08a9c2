/*
 * Passes vocabulary captures and their undo to the repository, reading it from the scope at each
 * call instead of keeping it. The id that capture returns is what undo takes.
 */
#include "main/vocabulary_capture_link.h"

#include "domain/vocabulary/data/vocabulary_repository.h"

namespace corvella {

VocabularyCaptureLink::VocabularyCaptureLink(ProviderScope &scope, QObject *parent)
    : VocabularyCapture(parent)
    , m_scope(scope)
{
}

QCoro::Task<std::optional<QString>> VocabularyCaptureLink::capture(QString term, QString variant, QString noteId)
{
    // An empty note id means the term came without a note, and goes on as no value.
    QCoro::Task<std::optional<VocabularyCaptured>> capturing = m_scope.read(vocabularyRepositoryProvider)
        .capture(term, variant, noteId.isEmpty() ? std::nullopt : std::optional<QString>(noteId));
    const std::optional<VocabularyCaptured> captured = co_await std::move(capturing);
    // No capture from the repository gives the caller no id, so there is nothing to undo.
    if (!captured)
        co_return std::nullopt;
    co_return captured->id;
}

QCoro::Task<> VocabularyCaptureLink::undo(QString captureId)
{
    QCoro::Task<> undoing = m_scope.read(vocabularyRepositoryProvider).undo(captureId);
    co_await std::move(undoing);
}

void installVocabularyCapture(ProviderScope &scope)
{
    scope.overrideWith(vocabularyCaptureProvider, [](ProviderScope &owner) -> std::unique_ptr<VocabularyCapture> {
        return std::make_unique<VocabularyCaptureLink>(owner);
    });
}

} // namespace corvella
