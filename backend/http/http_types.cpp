/*
 * Lookups on parsed requests and builders for replies, which HttpConnection turns into bytes on
 * the wire. Headers and query items stay in lists, in order and with repeats, so a lookup scans
 * from the front and the first match wins.
 */
#include "http/http_types.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>

namespace corvella::backend {

// The comparison is exact, so the name must be given in lower case, as parseHead stores it. A
// missing header and an empty one both give an empty result.
QByteArray HttpRequest::header(const QByteArray &lowerName) const
{
    for (const auto &[name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

QString HttpRequest::queryValue(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

// Tells a bare key from an absent one: for "?flag" queryValue("flag") is empty, as it is without
// the key, but this is true.
bool HttpRequest::hasQuery(const QString &key) const
{
    for (const auto &item : query) {
        if (item.first == key)
            return true;
    }
    return false;
}

HttpReply HttpReply::json(int status, const QJsonValue &value)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    // A QJsonDocument holds only an array or an object, so another value is written inside an
    // array and the brackets cut off: 42 becomes "[42]", then "42". An undefined value is sent as
    // null.
    if (value.isArray())
        reply.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else if (value.isObject())
        reply.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isNull() || value.isUndefined())
        reply.body = "null";
    else
        reply.body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return reply;
}

HttpReply HttpReply::empty(int status)
{
    HttpReply reply;
    reply.status = status;
    return reply;
}

// Appends without replacing a header of the same name. Content-Length and Connection are added by
// writeReply and do not belong here.
HttpReply &HttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

QByteArray HttpReply::header(const QByteArray &lowerName) const
{
    // Reply headers keep the spelling they were given, such as "Content-Type", so each is lowered
    // for the comparison.
    for (const auto &[name, value] : headers) {
        if (name.toLower() == lowerName)
            return value;
    }
    return {};
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // A code not listed still gets a word, which keeps the status line complete; clients go by the
    // number.
    default: return "Status";
    }
}

} // namespace corvella::backend
