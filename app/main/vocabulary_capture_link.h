#pragma once

#include "domain/vocabulary/data/vocabulary_capture.h"

namespace corvella {

class ProviderScope;

// The summary card's and the to-do write-back's vocabulary: a one-word correction is remembered through the
// vocabulary repository (queued while offline) and taken back by the undo bar.
class VocabularyCaptureLink : public VocabularyCapture
{
    Q_OBJECT
public:
    explicit VocabularyCaptureLink(ProviderScope &scope, QObject *parent = nullptr);

    QCoro::Task<std::optional<QString>> capture(QString term, QString variant, QString noteId) override;
    QCoro::Task<> undo(QString captureId) override;

private:
    ProviderScope &m_scope;
};

// Puts the link in place of the card's default, which remembers nothing.
void installVocabularyCapture(ProviderScope &scope);

} // namespace corvella
