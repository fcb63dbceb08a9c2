#pragma once

#include "core/sentry/import_failure_report.h"
#include "core/services/app_config.h"
#include "domain/imports/run/import_request.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace corvella {

// What the request of an import asks for; kept for a retry.
struct ImportRunArgs
{
    std::optional<QString> language;
    std::optional<QString> styleId;
    QString transcriptionMode;
};

// What one run of an import knows as it goes, from the chosen file to the server's reply. The steps of the
// run fill it in one after the other.
struct ImportRunRecord
{
    QString userId;
    ImportRunArgs args;
    AppConfig settings;
    // The chosen file.
    QString path;
    QString name;
    double seconds = 0;
    qint64 sourceBytes = 0;
    // What is sent: the chosen file, or its smaller copy.
    QString uploadPath;
    QString uploadName;
    QString uploadMime;
    // Where the run is, for the failure report.
    ImportFailureContext context;
    ImportRequest request;
    // The object the file landed in when it went through storage.
    std::optional<QString> storagePath;
    QJsonObject reply;
};

} // namespace corvella
