#include "functions/function_service.h"
#include "functions/request_shape.h"
#include "functions/server_functions.h"
#include "functions/sentence_rules.h"
#include "procedures/overview_versions.h"
#include "rest/row_writer.h"
#include "speech/job_notes.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace corvella::backend {
namespace {

using T = KeyShape::Type;

constexpr int kSummarySentences = 2;
constexpr int kMaxHeadings = 3;
constexpr int kHeadingWords = 4;

// What a run depends on: the note's text, the language asked for and the summary it leaves.
QString fingerprintOf(const QString &text, const QString &language, const QString &summary)
{
    const QByteArray material = (text + QLatin1Char('\n') + language + QLatin1Char('\n') + summary).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(material, QCryptographicHash::Sha256).toHex());
}

// What the stand-in extracts: action items from sentences that read as something to do, questions from
// sentences that end in "?", and topics from capitalised words inside sentences (a sentence's first word is
// capitalised anyway). Null when it finds nothing.
QJsonValue extractionsOf(const QStringList &sentences)
{
    constexpr int kMaxTopics = 5;
    QJsonArray actionItems;
    QJsonArray questions;
    QStringList topics;
    static const QRegularExpression capitalised(QStringLiteral("^\\p{Lu}\\p{L}+$"));
    for (const QString &sentence : sentences) {
        if (sentence.endsWith(QLatin1Char('?')))
            questions.append(sentence);
        else if (isImperative(sentence))
            actionItems.append(QJsonObject{{"id", QStringLiteral("a%1").arg(actionItems.size() + 1)}, {"text", withoutEndMark(sentence)}});
        const QStringList words = sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < words.size() && topics.size() < kMaxTopics; ++i) {
            QString word = words.at(i);
            word.remove(QRegularExpression(QStringLiteral("[^\\p{L}]")));
            if (capitalised.match(word).hasMatch() && !topics.contains(word))
                topics.append(word);
        }
    }
    if (actionItems.isEmpty() && questions.isEmpty() && topics.isEmpty())
        return QJsonValue::Null;
    QJsonObject extractions;
    if (!actionItems.isEmpty())
        extractions.insert(QStringLiteral("actionItems"), actionItems);
    if (!questions.isEmpty())
        extractions.insert(QStringLiteral("questions"), questions);
    if (!topics.isEmpty())
        extractions.insert(QStringLiteral("topics"), QJsonArray::fromStringList(topics));
    return extractions;
}

// The stand-in's summary: the text's first sentences, marked with the language asked for (it translates
// nothing), one heading per sentence from its first words, and what extractionsOf finds.
QJsonObject overviewOf(const QString &text, const QString &language)
{
    const QStringList sentences = sentencesOf(text);
    QString summary = sentences.mid(0, kSummarySentences).join(QLatin1Char(' '));
    if (language != QLatin1String("ORIGINAL"))
        summary = QStringLiteral("[%1] ").arg(language) + summary;
    QJsonArray outline;
    for (const QString &sentence : sentences.mid(0, kMaxHeadings))
        outline.append(QJsonObject{{"heading", sentence.split(QLatin1Char(' ')).mid(0, kHeadingWords).join(QLatin1Char(' '))}});
    return QJsonObject{{"summary", summary}, {"outline", outline}, {"summary_length", "medium"}, {"summary_language", language},
                       {"summary_edited_at", QJsonValue()}, {"extractions", extractionsOf(sentences)}};
}

// Writes the note's overview again from its text, keeping the one it replaces as a version ("edited" when a
// hand edit was the last change to it). A run that would change nothing answers {"cached": true} and writes
// nothing.
void overview(FunctionCall &call)
{
    if (!acceptBody(call, {{"noteId"}, {"language", T::Text, false}}))
        return;
    BackendContext &context = *call.context;
    const QString noteId = call.body.value("noteId").toString().toLower();
    if (!isUuidText(noteId) || !ownsNote(context, call.caller.userId, noteId)) {
        replyError(call, 404, QStringLiteral("Note not found"));
        return;
    }
    QString language = call.body.value("language").toString().trimmed();
    if (language.isEmpty())
        language = QStringLiteral("ORIGINAL");

    QSqlQuery found = context.db.exec(QStringLiteral("SELECT rowid FROM notes WHERE id = ?"), {noteId});
    found.next();
    const qint64 rowid = found.value(0).toLongLong();
    RowWriter writer(call.context);
    const QJsonObject note = writer.readRow(QStringLiteral("notes"), rowid);
    QString text = note.value(QStringLiteral("refined_text")).toString().trimmed();
    if (text.isEmpty())
        text = note.value(QStringLiteral("original_text")).toString().trimmed();
    const QString summary = note.value(QStringLiteral("summary")).toString();

    QSqlQuery lastRun = context.db.exec(QStringLiteral("SELECT fingerprint FROM overview_runs WHERE note_id = ?"), {noteId});
    if (lastRun.next() && lastRun.value(0).toString() == fingerprintOf(text, language, summary)) {
        replyJson(call, 200, QJsonObject{{"cached", true}, {"noteId", noteId}});
        return;
    }

    const bool hasOverview = !summary.trimmed().isEmpty() || note.value(QStringLiteral("extractions")).isObject();
    if (hasOverview) {
        const bool handEdited = !note.value(QStringLiteral("summary_edited_at")).isNull()
            && !note.value(QStringLiteral("summary_edited_at")).isUndefined();
        keepOverviewVersion(context, note, handEdited ? QStringLiteral("edited") : QStringLiteral("ai"));
    }
    const QJsonObject written = overviewOf(text, language);
    writer.updateRow(QStringLiteral("notes"), rowid, written);
    context.db.exec(QStringLiteral("INSERT INTO overview_runs (note_id, fingerprint) VALUES (?, ?) "
                                   "ON CONFLICT (note_id) DO UPDATE SET fingerprint = excluded.fingerprint"),
                    {noteId, fingerprintOf(text, language, written.value(QStringLiteral("summary")).toString())});
    replyJson(call, 200, QJsonObject{{"cached", false}, {"noteId", noteId}});
}

} // namespace

void registerOverviewFunction(BackendContext &context)
{
    context.functions->add(QStringLiteral("overview"), overview, true);
}

} // namespace corvella::backend
