/*
 * Turns a job's JSON row into typed fields and its status text into an action. A field that is
 * missing or of the wrong type leaves its member empty or unset instead of failing the whole row.
 * The error message also passes through plainBackendText before it is kept.
 */
#include "domain/transcription/jobs/transcription_job_row.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace corvella {

namespace {

constexpr qsizetype kMaxShownLength = 400;

std::optional<QString> textOf(const QJsonValue &value)
{
    // A missing key, a null, a non-string and an empty string all come out as none.
    return value.isString() && !value.toString().isEmpty() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<int> countOf(const QJsonValue &value)
{
    // A number with a fraction gives 0, because toInt only converts whole numbers.
    return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

JobStatusAction jobStatusAction(const QString &status)
{
    // The comparison is exact and case-sensitive, so "Completed" falls through to countsOnly.
    if (status == QLatin1String("transcribing"))
        return JobStatusAction::transcribing;
    if (status == QLatin1String("refining"))
        return JobStatusAction::refining;
    if (status == QLatin1String("completed"))
        return JobStatusAction::completed;
    if (status == QLatin1String("error"))
        return JobStatusAction::failed;
    if (status == QLatin1String("cancelled"))
        return JobStatusAction::cancelled;
    return JobStatusAction::countsOnly;
}

TranscriptionJobRow TranscriptionJobRow::fromJson(const QJsonObject &row)
{
    TranscriptionJobRow job;
    job.id = row.value(QStringLiteral("id")).toString();
    job.status = row.value(QStringLiteral("status")).toString();
    job.noteId = textOf(row.value(QStringLiteral("note_id")));
    if (const std::optional<QString> message = textOf(row.value(QStringLiteral("error_message")))) {
        const QString plain = plainBackendText(*message);
        // A message that was nothing but markup leaves the field unset, not set to an empty text.
        if (!plain.isEmpty())
            job.errorMessage = plain;
    }
    job.completedChunks = countOf(row.value(QStringLiteral("completed_chunks")));
    job.totalChunks = countOf(row.value(QStringLiteral("total_chunks")));
    if (const std::optional<QString> created = textOf(row.value(QStringLiteral("created_at")))) {
        const QDateTime time = QDateTime::fromString(*created, Qt::ISODateWithMs);
        if (time.isValid())
            job.createdAt = time;
    }
    return job;
}

QString plainBackendText(const QString &text)
{
    // Views may render markup; a server text must never add links or styling of its own.
    static const QRegularExpression tags(QStringLiteral("<[^<>]*>"));
    QString plain = text;
    plain.remove(tags);
    // The ampersand comes last, so text is decoded once: "&amp;quot;" ends as "&quot;" and not as
    // a quotation mark.
    plain.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    // A lone bracket left over could still open markup in a view that guesses the format.
    plain.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    // Line breaks stay, but a tab is a control character too and goes without a space in its
    // place.
    plain.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != QLatin1Char('\n'); });
    plain = plain.trimmed();
    // The ellipsis is added after the cut: 500 characters become at most 400 plus one.
    if (plain.size() > kMaxShownLength)
        plain = plain.left(kMaxShownLength).trimmed() + QStringLiteral("…");
    return plain;
}

} // namespace corvella
