/*
 * Plays a visitor to a sign-in page over HTTP: act() fetches the page at `opened`, copies its
 * hidden fields into a form, adds the email and the chosen action, posts it to the same path and
 * fetches the redirect that comes back. Set `opened` before calling act(); `redirectedTo` is
 * written only once the form was answered with a 302.
 */
#pragma once

#include "backend_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>

namespace corvella::test {

// The ampersand is replaced last so that text is unescaped just once: `&amp;lt;` ends as `&lt;`,
// not as `<`.
inline QString htmlUnescape(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// A browser that shows the page, submits its form as the person would and follows the redirect.
class FakeOAuthBrowser
{
public:
    // What the person does on the page: Continue, Cancel, Continue with the redirect's state forged on the way,
    // or nothing at all.
    enum class Person { Continues, Cancels, TampersState, Leaves };

    explicit FakeOAuthBrowser(BackendFixture &backend) : m_backend(backend) {}

    QUrl opened;
    QString redirectedTo;

    int followRedirect(const QUrl &target)
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(target));
        QSignalSpy done(reply, &QNetworkReply::finished);
        // Runs an event loop for up to five seconds; without a response the status attribute is
        // missing and the result is 0.
        done.wait(5000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    // True means the steps went as expected, not that anyone signed in: Leaves gives true without
    // a request, and the others need a 200 from the redirect's target.
    bool act(Person person, const QString &email)
    {
        if (person == Person::Leaves)
            return true;
        const auto page = m_backend.request("GET", opened.path() + QLatin1Char('?') + opened.query(QUrl::FullyEncoded));
        if (page.status != 200)
            return false;
        QUrlQuery form;
        static const QRegularExpression hidden(QStringLiteral("type=\"hidden\" name=\"(\\w+)\" value=\"([^\"]*)\""));
        for (auto it = hidden.globalMatch(QString::fromUtf8(page.body)); it.hasNext();) {
            const auto match = it.next();
            // QUrlQuery keeps a plus as it stands and a form decoder reads it as a space, so
            // values are encoded beforehand: `a+b` goes out as `a%2Bb`.
            form.addQueryItem(match.captured(1), QString::fromLatin1(QUrl::toPercentEncoding(htmlUnescape(match.captured(2)))));
        }
        form.addQueryItem(QStringLiteral("email"), QString::fromLatin1(QUrl::toPercentEncoding(email)));
        form.addQueryItem(QStringLiteral("action"), person == Person::Cancels ? QStringLiteral("cancel") : QStringLiteral("continue"));
        const auto submitted = m_backend.request("POST", opened.path(), form.query(QUrl::FullyEncoded).toUtf8(), {},
                                                 {{"Content-Type", "application/x-www-form-urlencoded"}});
        if (submitted.status != 302)
            return false;
        QUrl target(QString::fromUtf8(submitted.header("location")));
        if (person == Person::TampersState) {
            QUrlQuery query(target);
            query.removeAllQueryItems(QStringLiteral("state"));
            query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
            target.setQuery(query);
        }
        redirectedTo = target.toString();
        return followRedirect(target) == 200;
    }

private:
    BackendFixture &m_backend;
};

} // namespace corvella::test
