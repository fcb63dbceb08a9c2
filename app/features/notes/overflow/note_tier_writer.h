#pragma once

#include "domain/notes/models/note.h"

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// Where a note's presentation is written and read back.
class NoteTierWriter
{
public:
    virtual ~NoteTierWriter() = default;

    virtual QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) = 0;
    virtual QCoro::Task<> refreshOne(QString noteId) = 0;
};

} // namespace corvella
