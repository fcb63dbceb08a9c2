/*
 * Gets a turn's spoken translation from the backend to playable bytes. A voice comes either from
 * the translation API's reply or, for a stored path, as a signed URL rewritten for the backend
 * route. Checking and downloading are separate steps: fetchVoice loads whatever address it is
 * given, so voiceUrlAllowed has to be asked first. Failures in the asynchronous calls leave as
 * exceptions through the awaited task, while the address check and the note route answer with
 * false or an empty string.
 */
#include "translate_screen_services.h"

#include "backend_client/backend_client.h"
#include "core/api/api_providers.h"
#include "core/api/api_records.h"
#include "core/api/translation_api.h"
#include "core/network/backend_route.h"
#include "core/session/session_providers.h"
#include "coro/next_emission.h"
#include "domain/translate/data/translate_repository.h"
#include "features/translate/screen/translate_voice_playback.h"
#include "providers/provider_scope.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <stdexcept>

namespace corvella {

namespace {

bool screenIdIsUuid(const QString &id)
{
    // Static, so the pattern is compiled once. Upper-case hex passes too, which is why
    // noteRouteFor lowers the id afterwards.
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(id).hasMatch();
}

QString screenOriginOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded).toLower();
}

constexpr std::chrono::seconds kVoiceFetchTimeout{30};

} // namespace

TranslateScreenServices::TranslateScreenServices(ProviderScope &scope, ErrorSink showError, QString folder)
    : m_scope(&scope)
    , m_showError(std::move(showError))
    , m_folder(std::move(folder))
{
}

QCoro::Task<QJsonObject> TranslateScreenServices::translateVoice(QString speaker, QString turnId)
{
    // The pointer turns null once the scope is destroyed, which can happen while this object lives
    // on.
    if (!m_scope)
        throw TranslateException(QStringLiteral("failed"), 0);
    QJsonObject reply = co_await m_scope->read(translationApiProvider).translateVoice(speaker, turnId);
    co_return reply;
}

QCoro::Task<QString> TranslateScreenServices::signedVoiceUrl(QString path)
{
    if (!m_scope)
        throw std::runtime_error("the screen has no app");
    const StorageBucket bucket = m_scope->read(supabaseClientProvider).storage().from(TranslateRepository::kBucket);
    const QUrl url = co_await bucket.createSignedUrl(path, TranslateVoicePlayback::kSignedSeconds);
    co_return BackendRoute::instance().rewriteString(url.toString());
}

bool TranslateScreenServices::voiceUrlAllowedFor(const QString &url, const QString &backendUrl, const QList<QUrl> &routes)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    // Https passes for any host; every other scheme must match a known origin exactly.
    if (address.scheme() == QLatin1String("https"))
        return true;
    const QString origin = screenOriginOf(address);
    if (!backendUrl.isEmpty() && origin == screenOriginOf(QUrl(backendUrl)))
        return true;
    for (const QUrl &route : routes) {
        if (origin == screenOriginOf(route))
            return true;
    }
    return false;
}

bool TranslateScreenServices::voiceUrlAllowed(const QString &url)
{
    const BackendRoute &route = BackendRoute::instance();
    return voiceUrlAllowedFor(url, route.directUrl(), route.candidates());
}

QCoro::Task<QByteArray> TranslateScreenServices::fetchVoice(QString url)
{
    // Kept in the coroutine's frame, so it lives through the wait. It owns the reply and deletes
    // it on return, hence the bytes are handed out as their own array.
    QNetworkAccessManager client;
    QPointer<QNetworkReply> reply = client.get(QNetworkRequest(QUrl(url)));
    auto finished = nextEmission(reply.data(), &QNetworkReply::finished, kVoiceFetchTimeout);
    const bool done = co_await finished;
    if (!reply || !done)
        throw std::runtime_error("the voice did not arrive");
    // Only a plain 200 counts: a 204 fails here even though Qt reports no network error for it.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200)
        throw std::runtime_error("the voice could not be fetched");
    co_return reply->readAll();
}

QString TranslateScreenServices::noteRouteFor(const QString &noteId)
{
    if (!screenIdIsUuid(noteId))
        return {};
    return QStringLiteral("/note/") + QString::fromLatin1(QUrl::toPercentEncoding(noteId.toLower()))
        + QStringLiteral("?fresh=1");
}

QString TranslateScreenServices::voiceFolder()
{
    return m_folder;
}

void TranslateScreenServices::showVoiceError(const QString &text)
{
    // Calling an empty std::function would throw, so without a sink the message is dropped.
    if (m_showError)
        m_showError(text);
}

} // namespace corvella
