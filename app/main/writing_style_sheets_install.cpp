/*
 * Puts the style and refinement sheets behind the pickers that other features ask for.
 * installWritingStyleSheets() overrides three picker providers with adapters, and gives photo and
 * text notes plain callbacks that start a coroutine. Each of these coroutines opens a sheet and
 * waits; the provider pickers turn its answer into the type their caller expects, with no value
 * when nothing was picked. A view, model or scope can go away while a sheet is open, so they are
 * held by QPointer and those needed after the wait are tested again.
 */
#include "main/writing_style_sheets_install.h"

#include "domain/styles/state/unified_style_library.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "features/audio/diagnostics/qml/playground_style_picker.h"
#include "features/imports/paste_refine/text_note_style_seam.h"
#include "features/imports/photo_preview/photo_preview_actions.h"
#include "features/notes/overflow/overflow_seams.h"
#include "features/styles/style_sheets.h"
#include "providers/provider_scope.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace corvella {

namespace {

// The main window's content: the refinement picker of a recording is asked for without a view.
QQuickItem *mainContentItem(QQmlEngine *engine)
{
    // Only a QQmlApplicationEngine knows its root objects. A null engine also ends here, because
    // qobject_cast of null is null.
    auto *application = qobject_cast<QQmlApplicationEngine *>(engine);
    if (!application)
        return nullptr;
    // The first root that is a QQuickWindow wins; roots of other kinds are passed over.
    for (QObject *root : application->rootObjects()) {
        if (auto *window = qobject_cast<QQuickWindow *>(root))
            return window->contentItem();
    }
    return nullptr;
}

class SheetRefinementPicker : public RefinementPicker
{
public:
    explicit SheetRefinementPicker(QQmlEngine &engine)
        : m_engine(&engine)
    {
    }

    // The arguments come by value because the coroutine's frame then owns them; a reference could
    // dangle once the coroutine is suspended behind the sheet.
    QCoro::Task<std::optional<RefinementChoices>> pickForTranscription(QString presetLanguage,
                                                                     std::optional<QString> presetStyleId) override
    {
        // With the engine gone or no window open, the caller gets the same empty answer as for a
        // sheet closed without a choice.
        QPointer<QQuickItem> context(mainContentItem(m_engine));
        if (!context)
            co_return std::nullopt;
        QCoro::Task<std::optional<RefinementChoices>> picking =
            showRefinementPicker(context, RefinementMode::transcribe, presetStyleId, presetLanguage);
        co_return co_await std::move(picking);
    }

private:
    QPointer<QQmlEngine> m_engine;
};

class SheetRewriteStylePicker : public RewriteStylePicker
{
public:
    QCoro::Task<std::optional<RewriteChoice>> pick(QPointer<QQuickItem> context, QString language,
                                                  std::optional<QString> styleId) override
    {
        // A note without a language is offered to the sheet as "ORIGINAL", so the sheet does not
        // get an empty language from here.
        const QString current = language.isEmpty() ? QStringLiteral("ORIGINAL") : language;
        QCoro::Task<std::optional<RefinementChoices>> picking =
            showRefinementPicker(context, RefinementMode::rewrite, styleId, current);
        const std::optional<RefinementChoices> choice = co_await std::move(picking);
        if (!choice)
            co_return std::nullopt;
        co_return RewriteChoice{choice->styleId, choice->language};
    }
};

class SheetPlaygroundStylePicker : public PlaygroundStylePicker
{
public:
    explicit SheetPlaygroundStylePicker(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    bool available() const override { return true; }

    QCoro::Task<std::optional<PickedStyle>> pick(QPointer<QQuickItem> context, std::optional<QString> currentId) override
    {
        // The scope is copied into the coroutine's frame before the wait. After it the picker
        // itself may be gone, so nothing below may touch m_scope.
        QPointer<ProviderScope> scope = m_scope;
        QCoro::Task<std::optional<QString>> picking = showStylePicker(context, false, currentId);
        const std::optional<QString> picked = co_await std::move(picking);
        if (!picked || !scope)
            co_return std::nullopt;
        // The sheet returns just an id, so the name is looked up afterwards. A style the library
        // does not hold keeps its id and gets an empty name.
        const std::optional<StyleItem> item = scope->read(unifiedStyleLibraryProvider).find(*picked);
        co_return PickedStyle{*picked, item ? item->name : QString()};
    }

private:
    QPointer<ProviderScope> m_scope;
};

QCoro::Task<> pickPhotoStyle(QPointer<QQuickItem> context, QPointer<PhotoPreviewModel> model)
{
    // A model that is gone and a model with no style both give an empty id, which is passed to the
    // sheet as no current style.
    const QString current = model ? model->styleIdInUse() : QString();
    QCoro::Task<std::optional<QString>> picking =
        showStylePicker(context, false, current.isEmpty() ? std::nullopt : std::optional<QString>(current));
    const std::optional<QString> picked = co_await std::move(picking);
    // Closing the sheet without a pick leaves the photo note's style as it was.
    if (picked && model)
        model->setStyle(*picked);
}

QCoro::Task<> pickTextNoteStyle(QPointer<QQuickItem> context)
{
    // The pick becomes the style in use and the profile's default; the screen follows the style in use.
    QCoro::Task<std::optional<QString>> picking = showStylePicker(context, true, std::nullopt);
    co_await std::move(picking);
}

} // namespace

void installWritingStyleSheets(ProviderScope &scope, QQmlEngine &engine)
{
    QPointer<QQmlEngine> owner(&engine);
    scope.overrideWith(refinementPickerProvider, [owner](ProviderScope &) -> std::unique_ptr<RefinementPicker> {
        return std::make_unique<SheetRefinementPicker>(*owner);
    });
    scope.overrideWith(rewriteStylePickerProvider, [](ProviderScope &) -> std::unique_ptr<RewriteStylePicker> {
        return std::make_unique<SheetRewriteStylePicker>();
    });
    scope.overrideWith(playgroundStylePickerProvider, [](ProviderScope &at) -> std::unique_ptr<PlaygroundStylePicker> {
        return std::make_unique<SheetPlaygroundStylePicker>(at);
    });
    // The raw pointers become QPointers as the coroutine is called, before its first wait. The
    // empty callback is there because the coroutine applies the pick itself.
    PhotoPreviewActions::setPickStyle([](QQuickItem *context, PhotoPreviewModel *model) {
        if (context)
            QCoro::connect(pickPhotoStyle(context, model), context, [] {});
    });
    // The seam in place is read, changed in one field and put back, so the style id and name
    // functions set by installWritingStyles() survive. That call replaces the whole seam, so it
    // has to come before this one.
    TextNoteStyleSeam seam = textNoteStyleSeam();
    seam.openPicker = [](QQuickItem *context) {
        if (context)
            QCoro::connect(pickTextNoteStyle(context), context, [] {});
    };
    setTextNoteStyleSeam(std::move(seam));
}

} // namespace corvella
