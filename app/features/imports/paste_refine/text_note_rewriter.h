#pragma once

#include "core/api/api_records.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// The server functions that refine a text note, title it and index it for search.
class TextNoteRewriter
{
public:
    virtual ~TextNoteRewriter() = default;

    virtual QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) = 0;
    virtual QCoro::Task<QString> generateTitle(QString text) = 0;
    // Best effort, not waited for.
    virtual void embed(const QString &noteId, const QString &text) = 0;
};

} // namespace corvella
