/*
 * Carries a tap on the home screen's translate row to an open translate screen and back to rest.
 * open() starts a timer and a lookup of the latest conversation side by side, and whichever
 * reports first decides between asking the start question and pushing the plain route. The flags
 * m_opening, m_waitingLatest, m_askingStart and m_screenOpen mark the stage, and a call that comes
 * in the wrong stage returns without effect.
 */
#include "translate_home_row_model.h"

#include "logging/log.h"
#include "providers/provider_scope.h"
#include "translate_home_row_services.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace corvella {

namespace {

bool homeRowIdIsUuid(const QString &id)
{
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(id).hasMatch();
}

// A missing title goes in as an invalid QVariant, which keeps it apart from an empty one. The time
// is turned to UTC before it becomes text.
QVariantMap homeRowLatestMap(const TranslateSession &session)
{
    return QVariantMap{{QStringLiteral("id"), session.id},
                       {QStringLiteral("lang_a"), session.langA},
                       {QStringLiteral("lang_b"), session.langB},
                       {QStringLiteral("title"), session.title ? QVariant(*session.title) : QVariant()},
                       {QStringLiteral("turn_count"), session.turnCount},
                       {QStringLiteral("updated_at"), session.updatedAt.toUTC().toString(Qt::ISODateWithMs)}};
}

} // namespace

TranslateHomeRowModel::TranslateHomeRowModel(QObject *parent)
    : QObject(parent)
{
}

TranslateHomeRowModel::~TranslateHomeRowModel() = default;

void TranslateHomeRowModel::componentComplete()
{
    // Without a scope the model stays unattached: shown() is false and open() returns at once.
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    auto services = std::make_unique<TranslateHomeRowServices>(*scope);
    // Connected before the move, while the concrete type with its signals is at hand; m_ownPorts
    // knows just the port interface.
    connect(services.get(), &TranslateHomeRowServices::locationChanged, this, &TranslateHomeRowModel::locationMoved);
    connect(services.get(), &TranslateHomeRowServices::configChanged, this, &TranslateHomeRowModel::rowChanged);
    m_ownPorts = std::move(services);
    attachTo(*m_ownPorts);
}

void TranslateHomeRowModel::attachTo(TranslateHomeRowPorts &ports)
{
    m_ports = &ports;
    m_lastLang = ports.lastLang();
    emit rowChanged();
}

bool TranslateHomeRowModel::shown() const
{
    return m_ports && m_ports->translateAvailable();
}

bool TranslateHomeRowModel::voiceOffered() const
{
    return m_ports && m_ports->voiceEnabled();
}

QString TranslateHomeRowModel::routeFor(const std::optional<QString> &sessionId, bool voice)
{
    QStringList query;
    // An id of another shape is left out and the route still opens: with voice on, a UUID gives
    // "/translate?session=<id>&voice=1" and a malformed id "/translate?voice=1".
    if (sessionId && homeRowIdIsUuid(*sessionId))
        query << QStringLiteral("session=") + QString::fromLatin1(QUrl::toPercentEncoding(sessionId->toLower()));
    if (voice)
        query << QStringLiteral("voice=1");
    return query.isEmpty() ? QStringLiteral("/translate") : QStringLiteral("/translate?") + query.join(QLatin1Char('&'));
}

void TranslateHomeRowModel::open()
{
    if (m_opening || !m_ports || !shown())
        return;
    m_opening = true;
    m_waitingLatest = true;
    // The ticket ties the timer and the lookup to this tap. A timer left over from an earlier tap
    // finds a higher m_ticket and changes nothing.
    const quint64 ticket = ++m_ticket;
    emit rowChanged();
    // A slow or failing lookup never blocks the entry: the screen opens without the sheet after the wait.
    QTimer::singleShot(m_latestTimeoutMs, this, [this, ticket] { latestArrived(ticket, std::nullopt); });
    fetchLatest(ticket);
}

QCoro::Task<> TranslateHomeRowModel::fetchLatest(quint64 ticket)
{
    // The model can be destroyed while the lookup is suspended; the guarded pointer is null then,
    // and latestArrived() is not called.
    QPointer<TranslateHomeRowModel> self(this);
    std::optional<TranslateSession> latest;
    try {
        latest = co_await m_ports->latest();
    } catch (const std::exception &error) {
        // A failed lookup goes on as if there were no conversation, so the tap still opens the
        // screen.
        logLine(QStringLiteral("Translate"), QStringLiteral("home row: latest failed: ") + QString::fromUtf8(error.what()));
    }
    if (self)
        latestArrived(ticket, latest);
}

void TranslateHomeRowModel::latestArrived(quint64 ticket, const std::optional<TranslateSession> &latest)
{
    // The timer and the lookup both arrive with the same ticket. The first clears m_waitingLatest,
    // so a conversation found after the timeout cannot bring up the sheet over the open screen.
    if (ticket != m_ticket || !m_waitingLatest)
        return;
    m_waitingLatest = false;
    if (!latest) {
        openRoute(routeFor(std::nullopt, false));
        return;
    }
    m_askingStart = true;
    emit startWanted(homeRowLatestMap(*latest));
}

void TranslateHomeRowModel::answerStart(bool chosen, const QString &sessionId, bool voice)
{
    if (!m_askingStart)
        return;
    m_askingStart = false;
    if (!chosen) {
        finish();
        return;
    }
    openRoute(routeFor(sessionId.isEmpty() ? std::nullopt : std::optional<QString>(sessionId), voice));
}

void TranslateHomeRowModel::openRoute(const QString &route)
{
    m_screenOpen = true;
    m_ports->push(route);
    // A route that did not open leaves nothing to wait for.
    locationMoved();
}

void TranslateHomeRowModel::locationMoved()
{
    if (!m_screenOpen || !m_ports)
        return;
    // A prefix test, so "/translate/history" on top still counts as the translate screen being
    // open.
    if (m_ports->location().startsWith(QLatin1String("/translate")))
        return;
    m_screenOpen = false;
    finish();
}

void TranslateHomeRowModel::finish()
{
    m_opening = false;
    // The stored language may have changed while the screen was open, so it is read again before
    // the row updates.
    m_lastLang = m_ports ? m_ports->lastLang() : m_lastLang;
    emit rowChanged();
}

} // namespace corvella
