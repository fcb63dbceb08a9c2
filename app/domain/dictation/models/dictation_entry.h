#pragma once

#include "domain/dictation/models/dictation_style.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// Written dictations live in the backend; failed clips and takes without speech only on this device. The
// name of each value is what the local list stores.
enum class DictationKind { written, notHeard, failed };
QString dictationKindName(DictationKind kind);
std::optional<DictationKind> dictationKindFromName(const QString &name);

// One take of the dictation history.
struct DictationEntry
{
    // The server row's id for written entries; a random UUID for local ones.
    QString id;
    // Local time of the take.
    QDateTime at;
    // The written text; "failed" for a failed clip; the host's verdict for a take without speech.
    QString text;
    std::optional<QString> app;
    double seconds = 0;
    DictationKind kind = DictationKind::written;
    // Where the kept clip was written (failed entries only); the clip is always found by the id.
    std::optional<QString> audio;
    std::optional<QString> mime;
    std::optional<QString> outputLanguage;
    DictationStyle outputStyle = DictationStyle::asSpoken;
    std::optional<QString> inputLanguage;

    // A row of the table "dictations". Throws std::invalid_argument without a text id or a readable
    // created_at.
    static DictationEntry fromRow(const QJsonObject &row);
    // An object of the local list; none without a text "id", a readable "at" or a known "kind".
    static std::optional<DictationEntry> fromLocal(const QJsonObject &object);
    // The object of the local list, its keys in the stored order.
    QByteArray toLocal() const;

    bool operator==(const DictationEntry &) const = default;
};

} // namespace corvella
