/*
 * Keeps the signed-in user's own styles as one observable state and changes that list itself after
 * each backend write. A load runs from reload() into build(), which publishes through setState()
 * only if its generation number is still the current one. Writes go to the backend first, then
 * copy the held list, change it and hand it to setStyles(), which raises the generation. The
 * coroutines hold a QPointer to the notifier, because it may be destroyed while they wait.
 */
#include "domain/styles/state/user_custom_styles_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/styles/data/style_backend.h"

#include <algorithm>
#include <stdexcept>

namespace corvella {

UserCustomStylesNotifier::UserCustomStylesNotifier(ProviderScope &scope, QObject *parent)
    : QObject(parent)
    , m_backend(&scope.read(styleBackendProvider))
{
    // The state is cleared before reload() because reload() derives its loading state from the one
    // held, which belongs to the user before.
    m_user = new SignedInUserTracker(scope.read(currentUserProvider), [this](const std::optional<QString> &) {
        setState(State{});
        reload();
    }, this);
    reload();
}

UserCustomStylesNotifier::~UserCustomStylesNotifier() = default;

std::optional<QString> UserCustomStylesNotifier::userId() const
{
    // m_user is null until the tracker's constructor has returned; a call before that answers no
    // user.
    return m_user ? m_user->signedInUser() : std::nullopt;
}

void UserCustomStylesNotifier::setState(State state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void UserCustomStylesNotifier::setStyles(QList<UserStyle> styles)
{
    // A write's answer overtakes a load still running: that load read the list before the write.
    ++m_generation;
    setState(State::data(std::move(styles)));
}

void UserCustomStylesNotifier::reload()
{
    setState(m_state.reloading());
    // The task is not awaited: build() runs to its first suspension inside this call and finishes
    // later, catching backend failures itself.
    build(++m_generation);
}

int UserCustomStylesNotifier::nextSortOrder(const QList<UserStyle> &styles)
{
    if (styles.isEmpty())
        return 0;
    const auto largest = std::max_element(styles.cbegin(), styles.cend(),
                                          [](const UserStyle &a, const UserStyle &b) { return a.sortOrder < b.sortOrder; });
    // Gaps are not filled: orders 0, 4 and 2 give 5. The list need not be sorted.
    return largest->sortOrder + 1;
}

QCoro::Task<> UserCustomStylesNotifier::build(quint64 generation)
{
    QPointer<UserCustomStylesNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend) {
        // No await has happened yet, so this load is still the latest and needs no generation
        // check.
        setState(State::data({}));
        co_return;
    }
    State next;
    try {
        next = State::data(co_await m_backend->customStyles(*user));
    } catch (...) {
        // The failed state is derived from the one held now, not from the one held when the load
        // began.
        if (self)
            next = self->m_state.failed(std::current_exception());
    }
    if (!self || generation != self->m_generation)
        co_return;
    self->setState(std::move(next));
}

QCoro::Task<UserStyle> UserCustomStylesNotifier::create(QString description, QString level, QString name,
                                                        QString promptInstruction)
{
    QPointer<UserCustomStylesNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend)
        throw std::logic_error("Cannot create custom style: no authenticated user");
    const int sortOrder = nextSortOrder(styles());
    // The backend takes these strings in another order than this method does. All are QString, so
    // a swap would compile unnoticed.
    UserStyle created = co_await m_backend->insertCustom(*user, name, description, promptInstruction, level, sortOrder);
    if (self) {
        // The list is read again after the wait, so changes published meanwhile are kept.
        QList<UserStyle> next = self->styles();
        next.append(created);
        self->setStyles(std::move(next));
    }
    co_return created;
}

QCoro::Task<UserStyle> UserCustomStylesNotifier::edit(QString styleId, QString description, QString level, QString name,
                                                      QString promptInstruction)
{
    QPointer<UserCustomStylesNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend)
        throw std::logic_error("Cannot update custom style: no authenticated user");
    UserStyle updated = co_await m_backend->updateCustom(*user, styleId, name, description, promptInstruction, level);
    if (self) {
        QList<UserStyle> next = self->styles();
        for (UserStyle &style : next) {
            // When no held style has the id, the list stays the same but is still published, and a
            // running load is still overtaken.
            if (style.id == styleId)
                style = updated;
        }
        self->setStyles(std::move(next));
    }
    co_return updated;
}

QCoro::Task<> UserCustomStylesNotifier::deleteStyle(QString styleId)
{
    QPointer<UserCustomStylesNotifier> self(this);
    const std::optional<QString> user = userId();
    if (!user || !m_backend)
        co_return;
    co_await m_backend->deleteCustom(*user, styleId);
    if (self) {
        QList<UserStyle> next = self->styles();
        next.removeIf([&](const UserStyle &style) { return style.id == styleId; });
        self->setStyles(std::move(next));
    }
}

const Provider<UserCustomStylesNotifier> userCustomStylesProvider{"userCustomStylesProvider", [](ProviderScope &scope) {
    return std::make_unique<UserCustomStylesNotifier>(scope);
}};

} // namespace corvella
