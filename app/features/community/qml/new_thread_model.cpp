/*
 * Holds the form for a new thread and hands its type, title and details to the draft store as they
 * change. Completion gathers the service, the draft store, the enabled types and the user's id,
 * then `open` picks a type and restores the draft. `submitted` checks the form, creates the
 * thread, removes the draft and emits `created`. Edits are saved only between `m_opened` and
 * `m_done`.
 */
#include "features/community/qml/new_thread_model.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/services/app_config_service.h"
#include "core/session/session_providers.h"
#include "domain/community/community_labels.h"
#include "domain/community/community_providers.h"
#include "domain/community/community_service.h"
#include "domain/community/community_tabs.h"
#include "providers/provider_scope.h"

namespace corvella {

NewThreadModel::NewThreadModel(QObject *parent)
    : QObject(parent)
    , m_guard(this)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NewThreadModel::changed);
}

void NewThreadModel::componentComplete()
{
    // The service, draft store and types are taken from the scope only where none is set yet.
    if (ProviderScope *scope = ProviderScope::of(this)) {
        if (!m_service)
            m_service = &scope->read(communityServiceProvider);
        if (!m_drafts)
            m_drafts = &scope->read(communityDraftsProvider);
        if (m_types.isEmpty())
            m_types = enabledMemberThreadTypes(scope->read(appConfigServiceProvider).current().communityCategories);
        // An empty id is treated like no signed-in user and leaves `m_owner` as it was. It must be
        // settled before `open`, which looks the draft up by it.
        if (const std::optional<User> user = scope->read(supabaseClientProvider).auth().currentUser(); user && !user->id.isEmpty())
            m_owner = user->id;
    }
    open();
}

void NewThreadModel::open()
{
    // `first()` below needs a list with entries, so an empty one is replaced by the types that go
    // with no configured categories.
    if (m_types.isEmpty())
        m_types = enabledMemberThreadTypes({});
    // The initial type comes before the first one, and a draft's type before both, if it is
    // enabled. With discussion and question enabled, an initial question and a showcase draft, the
    // type stays question while the draft's title and details are restored.
    m_type = m_types.contains(m_initialType) ? m_initialType : m_types.first();
    if (m_drafts) {
        if (const std::optional<NewPostDraft> draft = m_drafts->newPost(m_owner)) {
            m_title = draft->title;
            m_details = draft->body;
            if (m_types.contains(draft->type))
                m_type = draft->type;
        }
    }
    // Saving starts after the restore, so restoring writes nothing.
    m_opened = true;
    emit changed();
}

void NewThreadModel::setInitialType(const QString &type)
{
    m_initialType = type;
    // Once the form is open, a new initial type does not displace an enabled type that was
    // restored or chosen.
    if (m_opened && !m_types.contains(m_type))
        m_type = m_types.contains(type) ? type : m_types.first();
    emit changed();
}

QVariantList NewThreadModel::types() const
{
    const QMap<QString, QString> labels = threadTypeLabels();
    QVariantList chips;
    // A type without a label shows its own name.
    for (const QString &type : m_types)
        chips.append(QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("label"), labels.value(type, type)}});
    return chips;
}

void NewThreadModel::chooseType(const QString &type)
{
    // Types that are not enabled are ignored, which keeps `m_type` within the chips shown.
    if (!m_types.contains(type) || type == m_type)
        return;
    m_type = type;
    emit changed();
    saveDraft();
}

QString NewThreadModel::hint() const
{
    if (m_type == QLatin1String("discussion"))
        return l10nText(QStringLiteral("Start a conversation with the community."), QStringLiteral("အသိုင်းအဝိုင်းနဲ့ စကားစမြည် စပြောလိုက်ပါ။"));
    if (m_type == QLatin1String("question"))
        return l10nText(QStringLiteral("Ask something — mark the best reply as the answer."),
                        QStringLiteral("သိချင်တာ မေးလိုက်ပါ — အကောင်းဆုံး မှတ်ချက်ကို အဖြေအဖြစ် သတ်မှတ်နိုင်ပါတယ်။"));
    if (m_type == QLatin1String("request"))
        return l10nText(QStringLiteral("Suggest a feature. Others can upvote it onto the roadmap."),
                        QStringLiteral("လုပ်ဆောင်ချက်အသစ် အကြံပြုပါ။ အခြားသူတွေက ထောက်ခံမဲပေးရင် roadmap ပေါ် ရောက်လာမှာပါ။"));
    if (m_type == QLatin1String("showcase"))
        return l10nText(QStringLiteral("Share what you made with Corvella."), QStringLiteral("Corvella နဲ့ သင်ဖန်တီးထားတာတွေကို မျှဝေပါ။"));
    return {};
}

void NewThreadModel::setTitle(const QString &title)
{
    // The cut comes before the comparison, so typing on past the limit changes nothing and saves
    // nothing. `left` counts UTF-16 units, not visible letters.
    const QString capped = title.left(kTitleLimit);
    if (capped == m_title)
        return;
    m_title = capped;
    emit changed();
    saveDraft();
}

void NewThreadModel::setDetails(const QString &details)
{
    if (details == m_details)
        return;
    m_details = details;
    emit changed();
    saveDraft();
}

void NewThreadModel::saveDraft()
{
    // After `m_done` a late edit must not bring back the draft that submitting removed.
    if (!m_opened || m_done || !m_drafts)
        return;
    m_drafts->setNewPost(m_owner, NewPostDraft{m_type, m_title, m_details});
}

bool NewThreadModel::checkFilled()
{
    // Text of spaces alone counts as empty. A failed check also sets the error, which stays until
    // a later submit gets past this point.
    if (!m_title.trimmed().isEmpty() && !m_details.trimmed().isEmpty())
        return true;
    m_error = l10nText(QStringLiteral("Add a title and some detail."), QStringLiteral("ခေါင်းစဉ်နဲ့ အသေးစိတ် အနည်းငယ် ထည့်ပေးပါ။"));
    emit changed();
    return false;
}

void NewThreadModel::submit() { [[maybe_unused]] QCoro::Task<> running = submitted(); }

QCoro::Task<> NewThreadModel::submitted()
{
    // A second tap while the first is under way ends here. `checkFilled` stands last because it
    // writes an error, which must not appear during a running or finished submit.
    if (m_submitting || m_done || !m_service || !checkFilled())
        co_return;
    // The form may close during the wait, so the draft store and owner are copied: the draft has
    // to be removed even then.
    QPointer<QObject> guard = m_guard;
    CommunityService *service = m_service;
    CommunityDrafts *drafts = m_drafts;
    const std::optional<QString> owner = m_owner;
    m_error.clear();
    m_submitting = true;
    emit changed();
    // The sent texts are trimmed copies, so edits made while waiting do not reach the thread; the
    // draft keeps the text as typed.
    const QString body = m_details.trimmed();
    const QString title = m_title.trimmed();
    const QString type = m_type;
    std::optional<QString> id;
    try {
        id = co_await service->createThread(body, title, type);
    } catch (const std::exception &error) {
        if (!guard)
            co_return;
        // Clearing the flag allows another try, and the draft is still there for it.
        m_submitting = false;
        m_error = friendlyErrorMessage(error);
        emit changed();
        co_return;
    }
    // No id means no thread to open, so this is reported as a failure and the draft stays.
    if (!id) {
        if (!guard)
            co_return;
        m_submitting = false;
        m_error = l10nText(QStringLiteral("Could not create the post."), QStringLiteral("ပို့စ် တင်လို့ မရပါဘူး။"));
        emit changed();
        co_return;
    }
    // The thread exists: its draft goes, even when the form closed meanwhile.
    if (drafts)
        drafts->clearNewPost(owner);
    if (!guard)
        co_return;
    // Set before the signal, so that a handler of `created` that touches the fields saves no new
    // draft.
    m_done = true;
    emit created(*id);
}

} // namespace corvella
