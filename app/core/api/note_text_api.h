#pragma once

#include "core/api/api_client.h"
#include "core/api/api_records.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// The text of a note as the server shapes it: refined, given a title, and embedded for meaning search.
class NoteTextApi : public QObject
{
    Q_OBJECT
public:
    explicit NoteTextApi(ApiClient &api, QObject *parent = nullptr);

    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text);
    // Never fails: the embedding is best effort.
    QCoro::Task<void> embed(QString noteId, QString text);
    QCoro::Task<QString> generateTitle(QString text);

private:
    ApiClient &m_api;
};

} // namespace corvella
