/*
 * The base behaviour captures nothing: both coroutines finish without waiting, so callers can
 * await them whether or not a repository is in place.
 */
#include "domain/vocabulary/data/vocabulary_capture.h"

namespace corvella {

QCoro::Task<std::optional<QString>> VocabularyCapture::capture(QString, QString, QString)
{
    co_return std::nullopt;
}

QCoro::Task<> VocabularyCapture::undo(QString)
{
    co_return;
}

const Provider<VocabularyCapture> vocabularyCaptureProvider{
    "vocabularyCaptureProvider", [](ProviderScope &) { return std::make_unique<VocabularyCapture>(); }};

} // namespace corvella
