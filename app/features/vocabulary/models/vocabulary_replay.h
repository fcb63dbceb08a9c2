#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

namespace corvella {

// What replaying one queued vocabulary change does against the backend.

// Record a corrected spelling through the capture procedure.
struct ReplayCapture
{
    QString term; // trimmed, not empty
    std::optional<QString> variant; // as queued, untrimmed
    std::optional<QString> noteId; // none when the change came from no note
};

// Give a stored term a new spelling.
struct ReplayRename
{
    QString id;
    QString term;
};

// Delete a stored term.
struct ReplayRemove
{
    QString id;
};

// Send nothing; the reason is a short English text for the log.
struct ReplaySkip
{
    QString reason;
};

using VocabularyReplay = std::variant<ReplayCapture, ReplayRename, ReplayRemove, ReplaySkip>;

// A queued row whose payload cannot be read at all.
class VocabularyReplayError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Plans the replay of one queued vocabulary row from its op (none or "capture": a capture; "rename";
// "remove" or "delete"), its note id (empty: none) and its payload. A row that lacks what its op needs is
// skipped with a reason. Throws VocabularyReplayError when the capture's variant is neither text nor null.
VocabularyReplay planVocabularyReplay(
    const std::optional<QString> &op, const QString &noteId, const QJsonObject &payload);

} // namespace corvella
