#pragma once

#include "core/models/user_style.h"
#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class SignedInUserTracker;
class StyleBackend;

// The signed-in user's custom styles, by sort order and then oldest first. It loads when first read and on
// reload(), and starts over for another user (empty without one). Its writes change the held list once the
// backend has answered, without loading again; a failed write leaves the list as it was.
class UserCustomStylesNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<UserStyle>>;

    explicit UserCustomStylesNotifier(ProviderScope &scope, QObject *parent = nullptr);
    ~UserCustomStylesNotifier() override;

    const State &state() const { return m_state; }
    QList<UserStyle> styles() const { return m_state.value.value_or(QList<UserStyle>{}); }

    void reload();
    // Appended with the sort order after the largest held (0 for the first). Throws std::logic_error without a
    // user, or the backend's failure.
    QCoro::Task<UserStyle> create(QString description, QString level, QString name, QString promptInstruction);
    // Keeps the style's place. Throws std::logic_error without a user, or the backend's failure (a style that is
    // not the user's, or deleted meanwhile, answers no row).
    QCoro::Task<UserStyle> edit(QString styleId, QString description, QString level, QString name,
                                QString promptInstruction);
    // Without a user it does nothing. The library, the style in use and the profile's default are left alone
    // even when they name the style.
    QCoro::Task<> deleteStyle(QString styleId);

    // The sort order a new style after these takes.
    static int nextSortOrder(const QList<UserStyle> &styles);

signals:
    void stateChanged();

private:
    QCoro::Task<> build(quint64 generation);
    void setStyles(QList<UserStyle> styles);
    void setState(State state);
    std::optional<QString> userId() const;

    QPointer<StyleBackend> m_backend;
    SignedInUserTracker *m_user = nullptr;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<UserCustomStylesNotifier> userCustomStylesProvider;

} // namespace corvella
