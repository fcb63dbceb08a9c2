#include "procedures/reward_cashouts.h"

#include "core/backend_context.h"
#include "core/clock.h"
#include "core/database.h"
#include "procedures/params.h"
#include "procedures/reward_ledger.h"
#include "procedures/reward_settings.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>

#include <optional>

namespace corvella::backend {

namespace {

struct CashoutAsk
{
    qint64 amountMmk = 0;
    QString method;
    QString accountName;
    QString accountNumber;
};

CashoutAsk cashoutAskOf(const RpcCall &call)
{
    onlyParams(call, "request_reward_cashout", {"p_amount_mmk", "p_method", "p_account_name", "p_account_number"});
    const QJsonValue amount = call.params.value(QStringLiteral("p_amount_mmk"));
    if (!amount.isDouble())
        throw ApiError{400, QStringLiteral("22023"), QStringLiteral("parameter p_amount_mmk must be a number")};
    return {qint64(amount.toDouble()), textParam(call, "p_method"), textParam(call, "p_account_name"),
            textParam(call, "p_account_number")};
}

bool hasOpenCashout(Database &db, const QString &userId)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT 1 FROM reward_cashouts WHERE user_id = ? AND status = 'requested'"), {userId});
    return query.next();
}

// A wallet's number is a phone number: 6 to 15 digits once the spaces and dashes people type are gone.
bool isAccountNumber(const QString &typed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,15}$"));
    QString bare = typed;
    bare.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    return digits.match(bare).hasMatch();
}

bool isPayoutMethod(const RewardSettings &settings, const QString &method)
{
    for (const QJsonValue &known : settings.payoutMethods) {
        if (known.toObject().value(QStringLiteral("id")).toString() == method && !method.isEmpty())
            return true;
    }
    return false;
}

QJsonObject refusal(const char *reason)
{
    return QJsonObject{{"error", true}, {"reason", QLatin1String(reason)}};
}

// The first rule the request breaks, in the order the app's texts expect; none when it may be filed.
std::optional<QJsonObject> refusalOf(const RpcCall &call, const CashoutAsk &ask)
{
    Database &db = call.context->db;
    const QString userId = call.caller.userId;
    if (hasOpenCashout(db, userId))
        return refusal("open_request");
    if (ask.accountName.trimmed().isEmpty())
        return refusal("bad_name");
    if (!isAccountNumber(ask.accountNumber))
        return refusal("bad_number");
    const RewardSettings settings = RewardSettings::load(call.context->options.dataDir);
    if (!isPayoutMethod(settings, ask.method))
        return refusal("bad_method");
    if (ask.amountMmk < settings.minPayoutMmk) {
        QJsonObject below = refusal("below_minimum");
        below.insert(QStringLiteral("minMmk"), settings.minPayoutMmk);
        return below;
    }
    if (ask.amountMmk > RewardLedger::of(db, userId, call.context->clock.now()).cashableMmk)
        return refusal("insufficient_cash");
    return std::nullopt;
}

// The request, the ledger line that takes its amount out of the balance, and the account it goes to, which
// stays in its own private table and never reaches a reply or a log.
QString fileCashout(const RpcCall &call, const CashoutAsk &ask)
{
    Database &db = call.context->db;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString now = call.context->clock.timestamp();
    db.exec(QStringLiteral("INSERT INTO reward_cashouts (id, user_id, amount_mmk, method, status, created_at) "
                           "VALUES (?, ?, ?, ?, 'requested', ?)"),
            {id, call.caller.userId, ask.amountMmk, ask.method, now});
    db.exec(QStringLiteral("INSERT INTO reward_cashout_accounts (cashout_id, user_id, account_name, account_number) "
                           "VALUES (?, ?, ?, ?)"),
            {id, call.caller.userId, ask.accountName, ask.accountNumber});
    db.exec(QStringLiteral("INSERT INTO reward_entries (id, user_id, kind, amount_mmk, status, created_at) "
                           "VALUES (?, ?, 'redeem_cash', ?, 'available', ?)"),
            {QUuid::createUuid().toString(QUuid::WithoutBraces), call.caller.userId, -ask.amountMmk, now});
    return id;
}

QJsonValue requestCashout(RpcCall &call)
{
    requireSignedIn(call);
    const CashoutAsk ask = cashoutAskOf(call);
    // Every procedure runs in one transaction, and the server answers one request at a time: of two requests
    // at once, one is filed and the other finds it open. The partial unique index of open requests holds the
    // same rule in the schema.
    if (std::optional<QJsonObject> refused = refusalOf(call, ask))
        return *refused;
    return QJsonObject{{"id", fileCashout(call, ask)}, {"status", "requested"}};
}

} // namespace

void registerRewardCashoutHandlers(BackendContext &context)
{
    context.rpc->add(QStringLiteral("request_reward_cashout"), requestCashout);
}

} // namespace corvella::backend
