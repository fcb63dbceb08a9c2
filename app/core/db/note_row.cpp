#include "core/db/note_row.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvella {

std::optional<qint64> parseIsoMillis(const QString &text)
{
    QString value = text.trimmed();
    // The backend may write a space between date and time.
    if (value.size() > 10 && value.at(10) == QLatin1Char(' '))
        value[10] = QLatin1Char('T');
    // Qt rounds a fraction finer than milliseconds to the nearest one; the stored time is rounded down, so
    // keep only the first three digits.
    constexpr qsizetype fractionStart = 19; // "yyyy-MM-ddTHH:mm:ss" then "."
    if (value.size() > fractionStart + 1 && value.at(fractionStart) == QLatin1Char('.')) {
        qsizetype end = fractionStart + 1;
        while (end < value.size() && value.at(end).isDigit())
            ++end;
        if (end - (fractionStart + 1) > 3)
            value.remove(fractionStart + 4, end - (fractionStart + 4));
    }
    const QDateTime time = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

std::optional<NoteRow> mapNoteRow(const QJsonValue &note, qint64 nowMs)
{
    if (!note.isObject())
        return std::nullopt;
    const QJsonObject object = note.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isString())
        return std::nullopt;
    NoteRow row;
    row.id = id.toString();
    row.userId = object.value(QLatin1String("user_id")).toString();
    const QJsonValue createdAt = object.value(QLatin1String("created_at"));
    row.createdAt = createdAt.isString() ? parseIsoMillis(createdAt.toString()).value_or(nowMs) : nowMs;
    row.folderKey = object.value(QLatin1String("folder_id")).toString();
    row.payload = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return row;
}

} // namespace corvella
