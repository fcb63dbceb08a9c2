#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// A required value of a server reply had the wrong type (a "noteId" that is not text, a "results" that is
// not a list, ...). Never retried.
class ReplyTypeError : public std::runtime_error
{
public:
    explicit ReplyTypeError(const QString &what);
};

// A conversation-translation call failed: the server's code ("failed" when it sent none) and the status.
class TranslateException : public std::runtime_error
{
public:
    TranslateException(QString code, int status);
    const QString &code() const { return m_code; }
    int status() const { return m_status; }

private:
    QString m_code;
    int m_status;
};

// A practice-set call failed: the server's code ("failed" when it sent none) and the status.
class StudySetException : public std::runtime_error
{
public:
    StudySetException(QString code, int status);
    const QString &code() const { return m_code; }
    int status() const { return m_status; }

private:
    QString m_code;
    int m_status;
};

// A transcript rewritten into a writing style.
struct RefineResult
{
    QString text;
    QString title;
    std::optional<QString> styleId;
    std::optional<QString> styleName;

    static RefineResult fromJson(const QJsonObject &json);
};

// One hit of the smart search.
struct SearchResult
{
    QString id;
    QString title;
    QString originalText;
    QString refinedText;
    std::optional<QString> summary;
    double similarity = 0;
    std::optional<QString> matchType;

    static SearchResult fromJson(const QJsonObject &json);
};

// One photographed page sent for text extraction.
struct ImagePage
{
    QString imageBase64;
    QString mimeType;
};

// What the server says about one page of a batch; read for its types only.
struct ImagePageOutcome
{
    std::optional<int> index;
    std::optional<bool> ok;
    std::optional<int> chars;
    std::optional<QString> reason;
    std::optional<bool> rotated;

    static ImagePageOutcome fromJson(const QJsonObject &json);
};

// The text read from a batch of photographed pages.
struct ImageBatchResult
{
    QString text;
    int pagesFailed = 0;

    static ImageBatchResult fromJson(const QJsonObject &json);
};

// The note made from an imported document.
struct DocumentImportResult
{
    QString noteId;
    QJsonObject note;
    std::optional<int> pages;
    std::optional<int> totalPages;
    bool truncated = false;

    static DocumentImportResult fromJson(const QJsonObject &json);
};

// The note made from a video link.
struct YouTubeImportResult
{
    QString noteId;
    QJsonObject note;

    static YouTubeImportResult fromJson(const QJsonObject &json);
};

// A generated document; the document itself reaches the app through the stored chat session.
struct GenerateDocumentResult
{
    static GenerateDocumentResult fromJson(const QJsonObject &json);
};

// One event of the streamed document: the first (and only meta) event carries the session id, every later
// one a piece of text. The assistant stream uses the same event with only text.
struct DocStreamEvent
{
    std::optional<QString> sessionId;
    std::optional<QString> text;
    bool meta = false;

    static DocStreamEvent metaEvent(std::optional<QString> sessionId) { return {std::move(sessionId), std::nullopt, true}; }
    static DocStreamEvent textEvent(QString text) { return {std::nullopt, std::move(text), false}; }
    bool operator==(const DocStreamEvent &other) const = default;
};

namespace replyread {

// Readers of reply values. Each throws ReplyTypeError when the value has another type; "optional" readers
// accept a missing key or null.
QString requiredText(const QJsonObject &json, const QString &key);
std::optional<QString> optionalText(const QJsonObject &json, const QString &key);
std::optional<int> optionalInt(const QJsonObject &json, const QString &key);
std::optional<double> optionalNumber(const QJsonObject &json, const QString &key);
std::optional<bool> optionalBool(const QJsonObject &json, const QString &key);
std::optional<QJsonObject> optionalObject(const QJsonObject &json, const QString &key);
QJsonArray requiredList(const QJsonObject &json, const QString &key);
// True for a JSON number with an integral value.
bool isInteger(const QJsonValue &value);

} // namespace replyread

} // namespace corvella
