/*
 * Gives the dictation page its vocabulary chips, counts and texts, worked out anew on each read
 * from the state of the list notifier, and sends a typed word to the repository. The sources come
 * from setSources, or from the provider scope once QML has completed the object. Changes of the
 * list, of the locale or of the sources raise listChanged; the state of an add goes through setAdd
 * and addChanged. A saved word is not put into the list here: the card shows it once the
 * notifier's state holds it.
 */
#include "features/dictation/qml/dictation_vocabulary_card_model.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "domain/vocabulary/state/vocabulary_list_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QList<VocabularyTerm> &noTerms()
{
    // shownTerms returns a reference, so the empty case needs a list that outlives the call.
    static const QList<VocabularyTerm> none;
    return none;
}

QString chipTooltip(const VocabularyTerm &term)
{
    if (term.variants.isEmpty())
        return term.term;
    // At most three variants are named: of a, b, c and d the tooltip gives "a, b, c".
    return l10nText(QStringLiteral("also heard as %1"), QStringLiteral("%1 လို့လည်း ကြားခဲ့"))
        .arg(QStringList(term.variants.mid(0, 3)).join(QStringLiteral(", ")));
}

} // namespace

DictationVocabularyCardModel::DictationVocabularyCardModel(QObject *parent)
    : QObject(parent)
{
    // The tooltips and the see-all text are built in the current language, so a locale change must
    // make QML read them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &DictationVocabularyCardModel::listChanged);
}

void DictationVocabularyCardModel::setSources(VocabularyListNotifier *list, VocabularyRepository *repository)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_repository = repository;
    if (m_list)
        connect(m_list, &VocabularyListNotifier::stateChanged, this, &DictationVocabularyCardModel::listChanged);
    emit listChanged();
}

void DictationVocabularyCardModel::componentComplete()
{
    // Sources given before completion win over the scope's.
    if (m_list)
        return;
    ProviderScope *scope = ProviderScope::of(this);
    if (!scope)
        return;
    try {
        // Both reads finish before setSources runs, so a throw leaves neither source set: phase
        // stays at "loading" and submit adds nothing.
        setSources(&scope->read(vocabularyListProvider), &scope->read(vocabularyRepositoryProvider));
    } catch (...) {
        logLine(QStringLiteral("DictationVocabulary"), QStringLiteral("card without its list: ") + currentExceptionText());
    }
}

namespace {

const QList<VocabularyTerm> &shownTerms(const QPointer<VocabularyListNotifier> &list)
{
    if (!list || !list->state().hasValue())
        return noTerms();
    return list->state().value->terms;
}

} // namespace

int DictationVocabularyCardModel::total() const
{
    return int(shownTerms(m_list).size());
}

QString DictationVocabularyCardModel::seeAllText() const
{
    return l10nText(QStringLiteral("See all %1 →"), QStringLiteral("%1 ခုလုံး ကြည့်မယ် →")).arg(total());
}

QString DictationVocabularyCardModel::countText() const
{
    return QString::number(total()) + QStringLiteral(" / ") + QString::number(kLimit);
}

QVariantList DictationVocabularyCardModel::chips(bool manual) const
{
    QVariantList chips;
    for (const VocabularyTerm &term : shownTerms(m_list)) {
        if (term.isManual() != manual)
            continue;
        chips.append(QVariantMap{{QStringLiteral("term"), term.term}, {QStringLiteral("tooltip"), chipTooltip(term)}});
        // Checked after the append, so the twelfth match is still shown; the list's own order is
        // kept.
        if (chips.size() == kChipsPerSection)
            break;
    }
    return chips;
}

QVariantList DictationVocabularyCardModel::learned() const
{
    return chips(false);
}

QVariantList DictationVocabularyCardModel::added() const
{
    return chips(true);
}

QString DictationVocabularyCardModel::phase() const
{
    // Terms at hand win over the state: a list that reloads or fails but still has its value stays
    // "list".
    if (total() > 0)
        return QStringLiteral("list");
    if (!m_list || m_list->state().isLoading())
        return QStringLiteral("loading");
    return m_list->state().hasError() ? QStringLiteral("failed") : QStringLiteral("empty");
}

bool DictationVocabularyCardModel::deviceCopy() const
{
    return m_list && m_list->state().hasValue() && m_list->state().value->fromCache;
}

void DictationVocabularyCardModel::setAdd(bool busy, const QString &error)
{
    // Both fields change before the one signal, so QML does not read a new busy with an old error.
    m_busy = busy;
    m_error = error;
    emit addChanged();
}

void DictationVocabularyCardModel::submit(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || m_busy)
        return;
    const QList<VocabularyTerm> &terms = shownTerms(m_list);
    if (terms.size() >= kLimit) {
        setAdd(false, l10nText(QStringLiteral("Vocabulary is full. Remove a word before adding another."),
                               QStringLiteral("ဝေါဟာရ ပြည့်နေပါပြီ။ နောက်တစ်လုံး မထည့်ခင် တစ်လုံး ဖယ်ရှားပါ။")));
        return;
    }
    const QString lowered = text.toLower();
    for (const VocabularyTerm &term : terms) {
        if (term.term.toLower() == lowered) {
            setAdd(false, l10nText(QStringLiteral("“%1” is already in your Vocabulary."), QStringLiteral("“%1” က ဝေါဟာရထဲမှာ ရှိပြီးသားပါ။"))
                              .arg(text));
            return;
        }
    }
    if (!m_repository)
        return;
    // Busy must be set before runAdd: the coroutine runs at once up to its first wait, and its own
    // setAdd(false) has to come last.
    setAdd(true, QString());
    [[maybe_unused]] QCoro::Task<> adding = runAdd(text);
}

QCoro::Task<> DictationVocabularyCardModel::runAdd(QString text)
{
    // The model can be deleted while the add is out; after the wait it is reached only through
    // self.
    QPointer<DictationVocabularyCardModel> self(this);
    bool added = false;
    try {
        QCoro::Task<VocabularyTerm> adding = m_repository->add(text);
        co_await std::move(adding);
        added = true;
    } catch (...) {
        // Too long, nobody signed in, already saved, full on the server's side or a failed call: one message.
        logLine(QStringLiteral("DictationVocabulary"), QStringLiteral("a term was not added: ") + currentExceptionText());
    }
    if (!self)
        co_return;
    if (!added) {
        self->setAdd(false, l10nText(QStringLiteral("Couldn't save “%1”. Try again."), QStringLiteral("“%1” ကို သိမ်းလို့ မရပါ။ ထပ်ကြိုးစားကြည့်ပါ။"))
                                .arg(text));
        co_return;
    }
    self->setAdd(false, QString());
    emit self->addedTerm(l10nText(QStringLiteral("“%1” added to Vocabulary"), QStringLiteral("“%1” ကို ဝေါဟာရထဲ ထည့်ပြီးပါပြီ")).arg(text));
}

} // namespace corvella
