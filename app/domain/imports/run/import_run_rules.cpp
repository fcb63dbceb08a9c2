/*
 * Builds the keys, names, paths and texts an import run uses, and reads job rows and replies with
 * type checks. No function here keeps state or reads the clock: the user id, time and row come in
 * as arguments. Malformed rows give an empty optional instead of an error, so callers test the
 * result before using it.
 */
#include "domain/imports/run/import_run_rules.h"

#include "core/l10n/app_localizations.h"

#include <QJsonValue>

#include <cmath>

namespace corvella::import_run {

QString idempotencyKey(const QString &userId, const QString &fileName, qint64 bytes, double seconds)
{
    // Rounding to whole seconds keeps the key steady when the measured length wobbles: 61.2 and
    // 61.4 seconds both end in ":61", as in "import:u1:talk.m4a:2048:61".
    return QStringLiteral("import:") + userId + QLatin1Char(':') + fileName + QLatin1Char(':') + QString::number(bytes)
           + QLatin1Char(':') + QString::number(qint64(std::llround(seconds)));
}

QString shrunkUploadName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 does not count as an extension, so ".memo" becomes ".memo.mp3", while
    // "talk.v2.wav" becomes "talk.v2.mp3" and "talk" becomes "talk.mp3".
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".mp3");
}

QString storageSafeName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        // Replacement is one for one per UTF-16 unit, so the length stays the same: "my
        // talk(1).mp3" becomes "my_talk_1_.mp3".
        const bool kept = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
                          || c == u'.' || c == u'_' || c == u'-';
        safe.append(kept ? c : QLatin1Char('_'));
    }
    // Dots pass the filter above, so the two folder steps have to be caught here.
    if (safe.isEmpty() || safe == QStringLiteral(".") || safe == QStringLiteral(".."))
        return QStringLiteral("_");
    return safe;
}

QString storagePath(const QString &userId, qint64 epochMs, const QString &uploadName)
{
    // Only the last part is cleaned; the user id goes in as given.
    return userId + QStringLiteral("/imports/") + QString::number(epochMs) + QLatin1Char('/') + storageSafeName(uploadName);
}

QString uploadTaskId(qint64 epochMs)
{
    return QStringLiteral("import_") + QString::number(epochMs);
}

std::optional<ChunkedRecoveryContext> recoveryContext(const QJsonObject &row, const std::optional<QString> &jobId)
{
    // A given job id wins over the row's, even when it is empty, which then yields none.
    const QString id = jobId ? *jobId : row.value(QStringLiteral("id")).toString();
    const QJsonValue done = row.value(QStringLiteral("completed_chunks"));
    const QJsonValue total = row.value(QStringLiteral("total_chunks"));
    // Counts sent as text or null yield none. toInt gives 0 for a number that is not whole, so a
    // total of 2.5 is refused too, while 0 of 2 passes.
    if (id.isEmpty() || !done.isDouble() || !total.isDouble() || total.toInt() < 2)
        return std::nullopt;
    return ChunkedRecoveryContext{.jobId = id, .completedChunks = done.toInt(), .totalChunks = total.toInt()};
}

std::optional<QString> nonEmptyText(const QJsonObject &object, const char *key)
{
    // A missing key gives an undefined value, which fails isString; a text of spaces counts as
    // present.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

QString windowStart(const QDateTime &now, qint64 windowSeconds)
{
    // Converting to UTC first makes the text end in "Z": 10:00:00.000Z with 300 seconds gives
    // 09:55:00.000Z.
    return now.toUTC().addSecs(-windowSeconds).toString(Qt::ISODateWithMs);
}

QString sessionExpiredText()
{
    return l10nText(QStringLiteral("Session expired. Please log in again."),
                    QStringLiteral("လော့ဂ်အင် သက်တမ်း ကုန်သွားပါပြီ။ Log in ပြန်ဝင်ပေးပါ။"), "import run");
}

QString preparingText()
{
    return l10nText(QStringLiteral("Preparing audio…"), QStringLiteral("အသံဖိုင် ပြင်ဆင်နေပါတယ်…"), "import run");
}

QString shrinkingText(int percent)
{
    // The percent is shown as passed, without clamping, and in the digits 0-9 in both languages.
    const QString n = QString::number(percent);
    return l10nText(QStringLiteral("Making the file smaller… ") + n + QStringLiteral("%"),
                    QStringLiteral("ဖိုင်ကို သေးအောင် လုပ်နေပါတယ်… ") + n + QStringLiteral("%"));
}

QString uploadingText()
{
    return l10nText(QStringLiteral("Uploading audio..."), QStringLiteral("အသံဖိုင် တင်နေပါတယ်…"), "import run");
}

QString transcribingAndRefiningText()
{
    return l10nText(QStringLiteral("Transcribing and refining..."),
                    QStringLiteral("စာသားပြောင်းပြီး သပ်ရပ်အောင် ပြင်နေပါတယ်…"));
}

QString noteCreatedText()
{
    return l10nText(QStringLiteral("Note created!"), QStringLiteral("မှတ်စု ရပါပြီ!"), "import run");
}

QString transcriptionFailedText()
{
    return l10nText(QStringLiteral("Transcription failed"), QStringLiteral("စာသားပြောင်းလို့ မရပါ"), "import run");
}

QString processingText()
{
    return l10nText(QStringLiteral("Processing..."), QStringLiteral("လုပ်ဆောင်နေပါတယ်…"), "import run");
}

QString transcribingText()
{
    return l10nText(QStringLiteral("Transcribing..."), QStringLiteral("စာသားပြောင်းနေပါတယ်…"), "import run");
}

QString refiningText()
{
    return l10nText(QStringLiteral("Refining note..."), QStringLiteral("မှတ်စုကို သပ်ရပ်အောင် ပြင်ပေးနေပါတယ်…"), "import run");
}

QString processingFailedText()
{
    return l10nText(QStringLiteral("Processing failed"), QStringLiteral("လုပ်ဆောင်မှု မအောင်မြင်ပါ"));
}

QString skippingText()
{
    return l10nText(QStringLiteral("Skipping and continuing..."), QStringLiteral("ကျော်ပြီး ဆက်လုပ်နေပါတယ်…"));
}

QString resumingText()
{
    return l10nText(QStringLiteral("Resuming transcription..."), QStringLiteral("စာသားပြောင်းတာ ပြန်ဆက်နေပါတယ်…"));
}

} // namespace corvella::import_run
