/*
 * Backs the photo preview: a list of pages with one selected, plus the language and style the
 * transcription will use. Until componentComplete the limit and language have fallbacks; after it
 * they are read from the scope. Page changes go out as list signals first, then as the model's
 * own. Added photos arrive through coroutines that check whether the model still exists. Closing
 * and transcribing share one flag, so the first of them ends the preview, and hooks held for the
 * whole process do what follows.
 */
#include "features/imports/photo_preview/photo_preview_model.h"

#include "core/errors/capture_error.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "domain/imports/photo/photo_pages.h"
#include "features/imports/image_processing/image_processing_services.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "features/imports/photo_preview/photo_capture.h"
#include "features/imports/photo_preview/photo_page_images.h"
#include "features/imports/photo_preview/photo_picker.h"
#include "domain/settings/providers/selected_language.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QQuickWindow>

#include <memory>

namespace corvella {
namespace {

// The default knows no style names: a chosen id is passed on under the prompt label with the
// language open, while no choice means keep original, which locks the language.
PhotoPreviewModel::StyleInUse &styleHook()
{
    static PhotoPreviewModel::StyleInUse hook = [](ProviderScope *, const std::optional<QString> &override) {
        if (override)
            return PhotoStyleInUse{override, l10nText("Select Style", "Style ရွေးပါ"), false};
        return PhotoStyleInUse{std::nullopt, l10nText("Keep original", "မူရင်းအတိုင်း"), true};
    };
    return hook;
}

PhotoPreviewModel::Continue &continueHook()
{
    static PhotoPreviewModel::Continue hook = [](ProviderScope *scope, const QVariantMap &arguments) {
        if (scope)
            replacePhotoPage(scope->read(appRouterProvider).router(), QStringLiteral("/photo/reading"), arguments);
    };
    return hook;
}

// Pops only while a photo route is on show, so a close that comes after the app has moved
// elsewhere does not take away an unrelated page.
PhotoPreviewModel::Close &closeHook()
{
    static PhotoPreviewModel::Close hook = [](ProviderScope *scope) {
        if (!scope)
            return;
        Router &router = scope->read(appRouterProvider).router();
        if (router.location().startsWith(QLatin1String("/photo/")))
            router.pop();
    };
    return hook;
}

PhotoPreviewModel::Restart &restartHook()
{
    static PhotoPreviewModel::Restart hook = [](ProviderScope *scope, const QString &source, QQuickItem *window) {
        captureImageForNote(scope, window, photoSourceFromName(source).value_or(PhotoSource::gallery));
    };
    return hook;
}

std::function<PhotoPicker *(QQmlEngine *)> &pickerHook()
{
    static std::function<PhotoPicker *(QQmlEngine *)> hook = [](QQmlEngine *engine) -> PhotoPicker * {
        // Kept past the call because the hook returns a bare pointer. The next call destroys the
        // picker made before it, so the pointer holds good only until then.
        static std::unique_ptr<QuickPhotoPicker> picker;
        picker = std::make_unique<QuickPhotoPicker>(engine);
        return picker.get();
    };
    return hook;
}

} // namespace

// The hooks are shared by all models in the process. Each may be set to an empty function, so
// every caller tests its hook before the call.
void PhotoPreviewModel::setStyleInUse(StyleInUse styleInUse) { styleHook() = std::move(styleInUse); }
void PhotoPreviewModel::setContinue(Continue next) { continueHook() = std::move(next); }
void PhotoPreviewModel::setClose(Close close) { closeHook() = std::move(close); }
void PhotoPreviewModel::setRestart(Restart restart) { restartHook() = std::move(restart); }
void PhotoPreviewModel::setPicker(std::function<PhotoPicker *(QQmlEngine *)> picker) { pickerHook() = std::move(picker); }

PhotoPreviewModel::PhotoPreviewModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Titles, hints and labels are computed when read, so whatever they depend on has to end in
    // textsChanged for QML to read them again: the pages, the limit, the choices and the app
    // language.
    connect(this, &PhotoPreviewModel::pagesChanged, this, &PhotoPreviewModel::textsChanged);
    connect(this, &PhotoPreviewModel::limitChanged, this, &PhotoPreviewModel::textsChanged);
    connect(this, &PhotoPreviewModel::choicesChanged, this, &PhotoPreviewModel::textsChanged);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &PhotoPreviewModel::textsChanged);
}

PhotoPreviewModel::~PhotoPreviewModel()
{
    // Balances the lending of the pages still held; without it the shared table would keep their
    // bytes.
    PhotoPageImages::giveBack(m_pages);
}

ProviderScope *PhotoPreviewModel::scope() const
{
    // A model that was not made by a QML engine has no engine and so no scope, and callers have to
    // cope with null.
    QQmlEngine *engine = qmlEngine(this);
    return engine ? ProviderScope::ofEngine(engine) : nullptr;
}

int PhotoPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pages.size());
}

QVariant PhotoPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_pages.size())
        return {};
    const CapturedPhoto &photo = m_pages.at(index.row());
    switch (role) {
    case IdRole: return photo.id;
    case PageNumberRole: return index.row() + 1;
    case TurnsRole: return photo.quarterTurns;
    case ImageRole: return PhotoPageImages::urlOf(photo);
    case SelectedRole: return index.row() == m_selected;
    default: return {};
    }
}

QHash<int, QByteArray> PhotoPreviewModel::roleNames() const
{
    return {{IdRole, "pageId"}, {PageNumberRole, "pageNumber"}, {TurnsRole, "quarterTurns"},
            {ImageRole, "image"}, {SelectedRole, "selected"}};
}

QVariant PhotoPreviewModel::photos() const
{
    return QVariant::fromValue(m_pages);
}

void PhotoPreviewModel::setPhotos(const QVariant &photos)
{
    // Comes first, because the reset below makes views load page urls that this provider has to
    // answer.
    PhotoPageImages::installOn(qmlEngine(this));
    replacePages(photos.value<CapturedPhotos>(), 0);
}

void PhotoPreviewModel::replacePages(CapturedPhotos pages, int selected)
{
    // The new pages are lent before the old ones are given back. A page in both sets goes from 1
    // holder to 2 and back to 1; the other order would bring it to 0 and erase its bytes in
    // between.
    PhotoPageImages::lend(pages);
    PhotoPageImages::giveBack(m_pages);
    beginResetModel();
    m_pages = std::move(pages);
    // Keeps the selection inside the list: 5 with three pages becomes 2, and an empty list gives
    // 0.
    m_selected = std::clamp(selected, 0, int(std::max<qsizetype>(m_pages.size() - 1, 0)));
    endResetModel();
    emit pagesChanged();
    emit selectionChanged();
}

void PhotoPreviewModel::setInitialLanguage(const QString &code)
{
    // An empty code clears the override, so languageInUse falls back to the app's selected
    // language.
    m_languageOverride = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    emit choicesChanged();
}

void PhotoPreviewModel::setInitialStyleId(const QString &id)
{
    m_styleOverride = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    // styleInUse passes the override to the hook only while this is set.
    m_styleChosen = !id.isEmpty();
    emit choicesChanged();
}

int PhotoPreviewModel::limit() const
{
    // A limit set on the model wins over the configuration. Before the component is complete, or
    // without a scope, the answer is 1.
    if (m_limit)
        return *m_limit;
    ProviderScope *s = m_complete ? scope() : nullptr;
    return s ? maxPhotosForUser(s->read(appConfigServiceProvider).current()) : 1;
}

void PhotoPreviewModel::componentComplete()
{
    // Set before the signals below, so their handlers already read the limit from the
    // configuration and not the fallback of 1.
    m_complete = true;
    // A change of the configuration changes the mode and the add controls at once.
    if (ProviderScope *s = m_limit ? nullptr : scope())
        connect(&s->read(appConfigServiceProvider), &AppConfigService::revisionPublished, this, [this] {
            emit limitChanged();
            emit pagesChanged();
        });
    emit limitChanged();
    emit pagesChanged();
}

void PhotoPreviewModel::setLimit(int limit)
{
    // Zero or a negative number drops the fixed limit, and limit() asks the configuration again.
    m_limit = limit > 0 ? std::optional<int>(limit) : std::nullopt;
    emit limitChanged();
    emit pagesChanged();
}

void PhotoPreviewModel::select(int index)
{
    // Out-of-range and repeated choices end here, so no signal goes out for a selection that stays
    // the same.
    if (index < 0 || index >= m_pages.size() || index == m_selected)
        return;
    const int previous = m_selected;
    m_selected = index;
    // m_selected has already changed, so the old row now reads as not selected and the new one as
    // selected.
    emit dataChanged(this->index(previous), this->index(previous), {SelectedRole});
    emit dataChanged(this->index(index), this->index(index), {SelectedRole});
    emit selectionChanged();
}

QString PhotoPreviewModel::selectedImage() const
{
    // m_selected is 0 even with no pages, so the list has to be tested before at().
    return m_pages.isEmpty() ? QString() : PhotoPageImages::urlOf(m_pages.at(m_selected));
}

int PhotoPreviewModel::selectedTurns() const
{
    return m_pages.isEmpty() ? 0 : m_pages.at(m_selected).quarterTurns;
}

bool PhotoPreviewModel::canAdd() const
{
    return multiPage() && count() < limit();
}

QString PhotoPreviewModel::title() const
{
    if (!multiPage())
        return l10nText("Preview", "အစမ်းကြည့်");
    return l10nText(QStringLiteral("%1 photos"), QStringLiteral("ဓာတ်ပုံ %1 ပုံ")).arg(count());
}

QString PhotoPreviewModel::hint() const
{
    return multiPage() ? l10nText("Drag to reorder, tap a photo to see it, rotate anything sideways.",
                                  "အစီအစဉ်ပြောင်းရန် ဆွဲပါ၊ ကြည့်ရန် ဓာတ်ပုံကို တို့ပါ၊ စောင်းနေပါက လှည့်ပါ။")
                       : l10nText("Check the image, then transcribe", "ပုံကို စစ်ကြည့်ပြီး စာသားပြောင်းလိုက်ပါ");
}

QString PhotoPreviewModel::transcribeLabel() const
{
    if (!multiPage())
        return l10nText("Transcribe", "စာသားပြောင်းမယ်", "photo preview");
    return l10nText(QStringLiteral("Transcribe %1 photos"), QStringLiteral("ဓာတ်ပုံ %1 ပုံ စာသားပြောင်းမယ်")).arg(count());
}

QString PhotoPreviewModel::addPanelTitle() const
{
    if (limit() >= kMostPhotosPerNote)
        return l10nText("Add more photos", "ဓာတ်ပုံ ထပ်ထည့်ရန်");
    return l10nText(QStringLiteral("Add more photos — up to %1 more"), QStringLiteral("ဓာတ်ပုံ ထပ်ထည့်ရန် — နောက်ထပ် %1 ပုံအထိ"))
        .arg(remainingPhotos(limit(), count()));
}

PhotoStyleInUse PhotoPreviewModel::styleInUse() const
{
    // The label, the id and the language lock all come from this one answer, so they agree. It is
    // asked for at each read and not stored, and an empty hook gives a default PhotoStyleInUse.
    return styleHook() ? styleHook()(scope(), m_styleChosen ? m_styleOverride : std::nullopt) : PhotoStyleInUse{};
}

QString PhotoPreviewModel::styleLabel() const
{
    return styleInUse().label;
}

bool PhotoPreviewModel::languageLocked() const
{
    return styleInUse().keepOriginal;
}

QString PhotoPreviewModel::languageInUse() const
{
    // The preview's own choice comes first, then the app's selected language, and the marker for
    // original when no scope can be read yet.
    if (m_languageOverride)
        return *m_languageOverride;
    ProviderScope *s = m_complete ? scope() : nullptr;
    return s ? s->read(selectedLanguageProvider).selected() : QString::fromLatin1(SelectedLanguageNotifier::original);
}

QString PhotoPreviewModel::styleIdInUse() const
{
    // An empty string stands for no style, as it does in setInitialStyleId.
    return styleInUse().id.value_or(QString());
}

QString PhotoPreviewModel::languageLabel() const
{
    // The lock changes only the label. languageInUse keeps the chosen language, which shows again
    // once another style unlocks it.
    if (languageLocked())
        return l10nText("Original", "မူရင်း");
    return languageInUse();
}

QString PhotoPreviewModel::languageOffText() const
{
    return l10nText("Keep original leaves the text as written, so there's no language to pick. Choose another style to translate.",
                    "မူရင်းအတိုင်း ထားရင် စာသားကို ရေးထားတဲ့အတိုင်း ထားပေးတာမို့ ဘာသာစကား ရွေးစရာ မလိုပါ။ ဘာသာပြန်ချင်ရင် တခြား Style ရွေးပါ။");
}

void PhotoPreviewModel::move(int from, int to)
{
    // The move is worked out on a copy and put in place inside the reset, so views never see a
    // half-moved list. It changes the order and not the pages held, so nothing is lent or given
    // back.
    CapturedPhotos pages = m_pages;
    const int selected = movePhoto(pages, from, to);
    beginResetModel();
    m_pages = std::move(pages);
    m_selected = selected;
    endResetModel();
    emit pagesChanged();
    emit selectionChanged();
}

void PhotoPreviewModel::rotateSelected()
{
    if (m_pages.isEmpty())
        return;
    rotatePhoto(m_pages, m_selected);
    emit dataChanged(index(m_selected), index(m_selected), {TurnsRole});
    // The selected index is the same, but selectedTurns reads the turned page, so its readers have
    // to be told.
    emit selectionChanged();
}

void PhotoPreviewModel::removeAt(int index)
{
    // Tried on a copy, because the removal may turn out to close the preview; m_pages then stays
    // as it was while the page goes.
    CapturedPhotos pages = m_pages;
    const PhotoRemoval removal = removePhoto(pages, index, m_selected);
    if (removal.closesPreview) {
        close();
        return;
    }
    // With three pages of one holder each, the two that stay go from 1 to 2 and back to 1, while
    // the removed one drops to 0 and leaves the table.
    replacePages(std::move(pages), removal.selected);
}

QVariantMap PhotoPreviewModel::discardPrompt() const
{
    // An empty map tells the caller that there is nothing to ask: fewer than two pages get no
    // prompt.
    if (m_pages.size() < 2)
        return {};
    return {{QStringLiteral("title"), l10nText(QStringLiteral("Discard %1 photos?"), QStringLiteral("ဓာတ်ပုံ %1 ပုံကို ဖယ်မလား")).arg(count())},
            {QStringLiteral("message"), l10nText("They haven't been turned into a note yet.", "ဒီဓာတ်ပုံတွေကို မှတ်စုအဖြစ် မပြောင်းရသေးပါ။")},
            {QStringLiteral("confirmLabel"), l10nText("Discard", "ဖယ်မယ်", "photo preview")},
            {QStringLiteral("cancelLabel"), l10nText("Cancel", "မလုပ်တော့ပါ")}};
}

void PhotoPreviewModel::close()
{
    if (m_closed)
        return;
    // Set before the signal and the hook, so a handler that calls close() again returns at the
    // test above.
    m_closed = true;
    emit closeRequested();
    if (closeHook())
        closeHook()(scope());
}

void PhotoPreviewModel::addFrom(const QString &source)
{
    // The room left is worked out before the wait. m_adding lets one addition run at a time, so
    // two of them cannot both fill the same room.
    const int remaining = remainingPhotos(limit(), count());
    if (remaining <= 0 || m_adding)
        return;
    addRun(photoSourceFromName(source).value_or(PhotoSource::gallery), remaining);
}

QCoro::Task<void> PhotoPreviewModel::addRun(PhotoSource source, int remaining)
{
    // The model can be destroyed while the coroutine waits. After the co_await its members may be
    // reached only through self, which is null by then.
    QPointer<PhotoPreviewModel> self(this);
    m_adding = true;
    emit addingChanged();
    try {
        auto picking = pickPages(source, remaining);
        const CapturedPhotos added = co_await std::move(picking);
        if (self && !added.isEmpty()) {
            // New pages go to the end and the last one is selected: two pages plus two added ones
            // select index 3.
            CapturedPhotos pages = self->m_pages + added;
            const int last = int(pages.size() - 1);
            self->replacePages(std::move(pages), last);
        }
    } catch (const PhotoPickError &error) {
        logLine(QStringLiteral("capture:pick"), QStringLiteral("a picked file is not a page"));
        if (self)
            emit self->pickFailed(error.title, error.body);
    } catch (...) {
        logLine(QStringLiteral("capture:pick"), QStringLiteral("pick failed"));
        if (self) {
            const CaptureError shown = captureError(std::current_exception(), CaptureSource::photo);
            emit self->pickFailed(shown.title, shown.body);
        }
    }
    // Runs after a success, an empty pick and a caught failure alike; a flag left set would make
    // addFrom ignore later calls.
    if (self) {
        self->m_adding = false;
        emit self->addingChanged();
    }
}

QCoro::Task<CapturedPhotos> PhotoPreviewModel::pickPages(PhotoSource source, int remaining)
{
    QPointer<PhotoPreviewModel> self(this);
    if (source == PhotoSource::camera) {
        // The camera page opens above the preview and hands its photo back here.
        ProviderScope *s = scope();
        // Without a scope the router is null, and takePhoto then answers with no photos.
        QPointer<Router> router(s ? &s->read(appRouterProvider).router() : nullptr);
        auto taking = CameraPhotoRequest::takePhoto(router);
        co_return co_await std::move(taking);
    }
    // The picker stays with the hook that returned it and is not deleted here.
    PhotoPicker *picker = pickerHook() ? pickerHook()(qmlEngine(this)) : nullptr;
    if (!picker)
        throw std::runtime_error("no photo picker");
    auto picking = picker->pick(source, remaining);
    const QStringList paths = co_await std::move(picking);
    // The chosen files are not read for a preview that went away during the dialog.
    if (!self)
        co_return CapturedPhotos();
    // Holds even for a picker that returns more than it was asked for: six paths with room for 4
    // keep the first four.
    auto reading = readPickedPhotos(paths.mid(0, remaining));
    co_return co_await std::move(reading);
}

void PhotoPreviewModel::transcribe()
{
    if (m_pages.isEmpty() || m_closed)
        return;
    // The same flag as in close(), so a later close or second tap does nothing. closeRequested is
    // not emitted, since the continue hook takes over from here.
    m_closed = true;
    if (continueHook())
        continueHook()(scope(), QVariantMap{{QStringLiteral("photos"), photos()},
                                            {QStringLiteral("source"), m_source},
                                            {QStringLiteral("language"), languageInUse()},
                                            {QStringLiteral("styleId"), styleIdInUse()}});
}

void PhotoPreviewModel::chooseDifferent(QQuickItem *context)
{
    if (m_closed)
        return;
    // Taken before the page goes: the new capture runs over the window, not over this page.
    QQuickItem *window = context && context->window() ? context->window()->contentItem() : nullptr;
    ProviderScope *s = scope();
    // Closing has to come before the restart. The default close hook pops a photo route, and after
    // the new capture had pushed its camera page it would take that page away instead.
    close();
    if (restartHook())
        restartHook()(s, m_source, window);
}

void PhotoPreviewModel::setLanguage(const QString &code)
{
    setInitialLanguage(code);
}

void PhotoPreviewModel::setStyle(const QString &id)
{
    // An empty id clears the choice here too, so the style hook is again asked without an
    // override.
    setInitialStyleId(id);
}

} // namespace corvella
