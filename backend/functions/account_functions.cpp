#include "functions/function_service.h"
#include "functions/server_functions.h"

namespace corvella::backend {
namespace {

void accountDelete(FunctionCall &call)
{
    if (!call.request.body.trimmed().isEmpty()) {
        replyError(call, 400, QStringLiteral("account-delete takes no body"));
        return;
    }
    // The deletion itself (rows, stored files, the account) runs as a job of the hosted service; the
    // stand-in only acknowledges the request.
    replyJson(call, 200, QJsonObject{{"ok", true}, {"status", "scheduled"}});
}

} // namespace

void registerAccountFunctions(BackendContext &context)
{
    context.functions->add(QStringLiteral("account-delete"), accountDelete, true);
}

} // namespace corvella::backend
