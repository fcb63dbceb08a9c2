/*
 * Puts an implementation behind contentLinkRequestsProvider that turns to-do and What's-new
 * requests into changes on other providers of the same scope, and shared text into clipboard
 * contents with a toast. The factory given to overrideWith passes the owning scope to it.
 */
#include "main/content_link_requests_install.h"

#include "core/app_listeners/upload_services.h"
#include "core/l10n/app_localizations.h"
#include "core/router/content_link_requests.h"
#include "core/widgets/snack_bar_messenger.h"
#include "domain/notes/state/notes_view_requests.h"
#include "domain/settings/first_run/first_run_prompts.h"
#include "providers/provider_scope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

namespace corvella {

namespace {

class AppContentLinkRequests final : public ContentLinkRequests
{
public:
    explicit AppContentLinkRequests(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void requestTodoSegment() override
    {
        // The scope is held weakly, so a request that comes after the scope has gone does nothing.
        if (m_scope)
            m_scope->read(todoSegmentRequestProvider).request();
    }

    void requestWhatsNew() override
    {
        if (m_scope)
            m_scope->read(whatsNewRequestProvider).set(true);
    }

    void shareText(QPointer<QObject> context, const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
        // A context that is gone, or is no QQuickItem, gives a null item here, and no messenger is
        // looked up. The copy above does not depend on it: without an item or a messenger only the
        // toast is left out.
        auto *item = qobject_cast<QQuickItem *>(context.data());
        if (SnackBarMessenger *bar = item ? SnackBarMessenger::find(item) : nullptr) {
            bar->showToast(toastEntry(SnackBarEntry::Kind::success,
                                      l10nText(QStringLiteral("Copied. Paste it wherever you want to share it."),
                                               QStringLiteral("ကူးယူပြီးပါပြီ။ မျှဝေချင်တဲ့နေရာမှာ ကူးထည့်ပါ။"))));
        }
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installContentLinkRequests(ProviderScope &scope)
{
    scope.overrideWith(contentLinkRequestsProvider, [](ProviderScope &owner) -> std::unique_ptr<ContentLinkRequests> {
        return std::make_unique<AppContentLinkRequests>(owner);
    });
}

} // namespace corvella
