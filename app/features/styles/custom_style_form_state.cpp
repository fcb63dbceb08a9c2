/*
 * Holds what is typed into the style form and saves it as a new or an edited style. An initial row
 * fills the fields and switches the form to editing; without one, saving creates a style. Setters
 * clamp their text and emit formChanged, the one signal behind all the properties. Submitting
 * checks the trimmed text, locks the form through m_saving and starts a coroutine, which unlocks
 * it and reports either an error text or the stored row.
 */
#include "features/styles/custom_style_form_state.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/styles/state/user_custom_styles_notifier.h"
#include "providers/provider_scope.h"

#include <QJsonObject>

namespace corvella {

// The keys are the ones userStyleFromMap hands to UserStyle::fromJson, so the two must change
// together for a row to survive the trip through the views.
QVariantMap userStyleMap(const UserStyle &style)
{
    return QVariantMap{{"id", style.id},
                       {"user_id", style.userId},
                       {"name", style.name},
                       {"description", style.description},
                       {"prompt_instruction", style.promptInstruction},
                       {"level", style.level},
                       {"sort_order", style.sortOrder}};
}

std::optional<UserStyle> userStyleFromMap(const QVariantMap &row)
{
    // An empty id means there is no stored style to edit; setInitial then leaves the form
    // creating.
    if (row.value("id").toString().isEmpty())
        return std::nullopt;
    try {
        return UserStyle::fromJson(QJsonObject::fromVariantMap(row));
    } catch (const std::exception &) {
        // A row that fromJson rejects counts as no style instead of sending an exception into the
        // views.
        return std::nullopt;
    }
}

CustomStyleFormState::CustomStyleFormState(QObject *parent)
    : QObject(parent)
{
    // The captions in levelOptions are translated when read, so a new language has to announce the
    // form as changed.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &CustomStyleFormState::formChanged);
}

CustomStyleFormState::~CustomStyleFormState() = default;

void CustomStyleFormState::componentComplete()
{
    // An object not created by a QML engine has none here and keeps the scope passed to setScope.
    if (QQmlEngine *engine = qmlEngine(this))
        setScope(ProviderScope::ofEngine(engine));
}

void CustomStyleFormState::setScope(ProviderScope *scope)
{
    m_scope = scope;
}

QVariantMap CustomStyleFormState::initial() const
{
    return m_initial ? userStyleMap(*m_initial) : QVariantMap{};
}

void CustomStyleFormState::setInitial(const QVariantMap &row)
{
    // An empty or unreadable row resets every field, with MEDIUM as the level. Stored text is
    // clamped like typed text: a stored name of 75 characters is shown, and saved again, as its
    // first 60.
    m_initial = userStyleFromMap(row);
    m_name = m_initial ? clamped(m_initial->name, kNameLimit) : QString();
    m_description = m_initial ? clamped(m_initial->description, kDescriptionLimit) : QString();
    m_instructions = m_initial ? clamped(m_initial->promptInstruction, kInstructionsLimit) : QString();
    m_level = m_initial ? m_initial->level : QStringLiteral("MEDIUM");
    emit formChanged();
}

QString CustomStyleFormState::clamped(const QString &text, int limit)
{
    // Length is counted in UTF-16 units, so an emoji outside the basic plane uses up two of the
    // limit.
    return text.size() > limit ? text.left(limit) : text;
}

void CustomStyleFormState::setName(const QString &text)
{
    // Text arriving during a save is dropped without a signal; the setters below hold to the same
    // rule, so the fields keep matching what is being stored.
    if (m_saving)
        return;
    m_name = clamped(text, kNameLimit);
    emit formChanged();
}

void CustomStyleFormState::setDescription(const QString &text)
{
    if (m_saving)
        return;
    m_description = clamped(text, kDescriptionLimit);
    emit formChanged();
}

void CustomStyleFormState::setInstructions(const QString &text)
{
    if (m_saving)
        return;
    m_instructions = clamped(text, kInstructionsLimit);
    emit formChanged();
}

void CustomStyleFormState::setLevel(const QString &level)
{
    if (m_saving)
        return;
    m_level = level;
    emit formChanged();
}

bool CustomStyleFormState::canSubmit() const
{
    // Blanks alone do not count as a name or instructions. The description may stay empty.
    return !m_saving && !m_name.trimmed().isEmpty() && !m_instructions.trimmed().isEmpty();
}

QVariantList CustomStyleFormState::levelOptions() const
{
    const QList<std::tuple<QString, QString, QString>> options{
        {QStringLiteral("LOW"), l10nText("Light", "ပေါ့ပေါ့", "style form"), l10nText("Casual, minimal editing", "ပေါ့ပေါ့ပါးပါး၊ နည်းနည်းပဲ ပြင်မယ်")},
        {QStringLiteral("MEDIUM"), l10nText("Medium", "အလယ်အလတ်"), l10nText("Structured, readable", "စနစ်တကျ၊ ဖတ်ရလွယ်")},
        {QStringLiteral("HIGH"), QStringLiteral("Pro"), l10nText("Formal, professional", "တရားဝင်၊ ပရော်ဖက်ရှင်နယ်")},
    };
    QVariantList rows;
    // The comparison is exact, so a stored level outside these three leaves no row selected.
    for (const auto &[value, title, caption] : options)
        rows.append(QVariantMap{{"value", value}, {"title", title}, {"caption", caption}, {"selected", m_level == value}});
    return rows;
}

// Tests run from the most specific to the most general. A refusal by the access rules is looked
// for first, so it gets the permission text even if the error also counts as transient. An
// exception not derived from std::exception leaves the text empty, and then only its type can
// decide.
QString CustomStyleFormState::readableError(const std::exception_ptr &failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
    }
    if (text.contains(QLatin1String("row-level security")) || text.contains(QLatin1String("RLS")))
        return l10nText("You don't have permission to save styles. Please sign in again.",
                        "ပုံစံ သိမ်းခွင့် မရှိပါ။ ပြန်ဝင်ပေးပါ။");
    // Lowercased for this test only; "RLS" above is matched in capitals, which keeps it from
    // matching inside ordinary words such as "girls".
    if (isTransientError(failure) || text.toLower().contains(QLatin1String("network")))
        return l10nText("Network error. Check your connection and try again.",
                        "ကွန်ရက် ပြဿနာ ရှိနေတယ်။ အင်တာနက်ကို စစ်ပြီး ထပ်ကြိုးစားပါ။");
    return friendlyErrorMessage(failure);
}

void CustomStyleFormState::submit()
{
    // Trimmed copies go to the save while the fields keep the text as typed, so a failed save
    // leaves the input untouched.
    const QString name = m_name.trimmed();
    const QString description = m_description.trimmed();
    const QString instructions = m_instructions.trimmed();
    // Repeats the conditions of canSubmit, since a view can call this at any time, and adds the
    // scope, without which there is nowhere to save.
    if (m_saving || name.isEmpty() || instructions.isEmpty() || !m_scope)
        return;
    // The lock is set before the coroutine starts, so a second submit during the save returns at
    // the check above.
    m_saving = true;
    m_errorText.clear();
    emit formChanged();
    QCoro::connect(save(name, description, instructions), this, [] {});
}

// The strings are taken by value so that they live in the coroutine's frame for the whole wait.
QCoro::Task<> CustomStyleFormState::save(QString name, QString description, QString instructions)
{
    // Becomes null if the form is destroyed during the wait. The scope, the initial style and the
    // level are all read before the first suspension; afterwards members are reached only once
    // this has been checked.
    QPointer<CustomStyleFormState> self(this);
    std::optional<UserStyle> stored;
    std::exception_ptr failure;
    try {
        UserCustomStylesNotifier &styles = m_scope->read(userCustomStylesProvider);
        // The presence of an initial style alone decides between an edit under its id and a new
        // style.
        if (m_initial) {
            QCoro::Task<UserStyle> editing = styles.edit(m_initial->id, description, m_level, name, instructions);
            stored = co_await std::move(editing);
        } else {
            QCoro::Task<UserStyle> creating = styles.create(description, m_level, name, instructions);
            stored = co_await std::move(creating);
        }
    } catch (...) {
        // Kept instead of handled here, so that success and failure share the check and the
        // unlocking below.
        failure = std::current_exception();
    }
    // The sheet may have been dismissed meanwhile: the style is saved all the same, nothing is shown.
    if (!self)
        co_return;
    self->m_saving = false;
    if (failure)
        self->m_errorText = readableError(failure);
    // Sent before saved, so whoever reacts to the stored row already finds the form unlocked.
    // After a failure this is the only signal, and it carries the error text to the view.
    emit self->formChanged();
    if (stored)
        emit self->saved(userStyleMap(*stored));
}

} // namespace corvella
