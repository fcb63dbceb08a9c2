/*
 * Opens the QML style sheets from C++ and turns the script value each one closes with into a typed
 * optional. The functions share one path: the arguments become script values, callViewEntry calls
 * a named function of the view entry, and the coroutine waits for the promise that comes back.
 * What counts as an answer differs: an object for the form, an object with a style id for the
 * refinement picker, a non-empty string for the style picker.
 */
#include "features/styles/style_sheets.h"

#include "core/widgets/js_promise.h"
#include "core/widgets/view_entry.h"
#include "features/styles/custom_style_form_state.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace corvella {

namespace {

const QString kStylesModule = QStringLiteral("Corvella.Styles");
const QString kStylesEntry = QStringLiteral("StyleSheets");

// A map needs the view's engine to become a script object, while the bools and strings of the
// other sheets can be wrapped without one. With no view or no engine the argument is undefined.
QJSValue styleArgument(QQuickItem *context, const QVariant &value)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    return engine ? engine->toScriptValue(value) : QJSValue();
}

} // namespace

QCoro::Task<std::optional<UserStyle>> showCustomStyleFormSheet(QPointer<QQuickItem> context,
                                                               std::optional<UserStyle> initial)
{
    const QVariantMap row = initial ? userStyleMap(*initial) : QVariantMap{};
    const QJSValue promise = callViewEntry(context, kStylesModule, kStylesEntry, QStringLiteral("showCustomStyleForm"),
                                           {styleArgument(context, row)}, QStringLiteral("styles"));
    QCoro::Task<QJSValue> waiting = awaitJsPromise(context, promise);
    const QJSValue answer = co_await std::move(waiting);
    // A sheet closed with null or undefined fails this test too, so a dismissal never reaches the
    // conversion below.
    if (!answer.isObject())
        co_return std::nullopt;
    co_return userStyleFromMap(answer.toVariant().toMap());
}

QCoro::Task<std::optional<RefinementChoices>> showRefinementPicker(QPointer<QQuickItem> context, RefinementMode mode,
                                                                   std::optional<QString> currentStyleId,
                                                                   QString currentLanguage)
{
    // No current style travels as an empty string, so the sheet sees no difference between none
    // and an empty id.
    const QJSValueList args{QJSValue(mode == RefinementMode::rewrite), QJSValue(currentStyleId.value_or(QString())),
                            QJSValue(currentLanguage)};
    const QJSValue promise = callViewEntry(context, kStylesModule, kStylesEntry, QStringLiteral("showRefinementPicker"),
                                           args, QStringLiteral("styles"));
    QCoro::Task<QJSValue> waiting = awaitJsPromise(context, promise);
    const QJSValue answer = co_await std::move(waiting);
    if (!answer.isObject())
        co_return std::nullopt;
    const QString styleId = answer.property(QStringLiteral("styleId")).toString();
    // An empty style id counts as no choice, even when a language came with it.
    if (styleId.isEmpty())
        co_return std::nullopt;
    co_return RefinementChoices{styleId, answer.property(QStringLiteral("language")).toString()};
}

QCoro::Task<std::optional<QString>> showStylePicker(QPointer<QQuickItem> context, bool saveAsDefault,
                                                    std::optional<QString> currentStyleId)
{
    const QJSValueList args{QJSValue(saveAsDefault), QJSValue(currentStyleId.value_or(QString()))};
    const QJSValue promise = callViewEntry(context, kStylesModule, kStylesEntry, QStringLiteral("showStylePicker"), args,
                                           QStringLiteral("styles"));
    QCoro::Task<QJSValue> waiting = awaitJsPromise(context, promise);
    const QJSValue answer = co_await std::move(waiting);
    // The type is tested first because toString would turn undefined into the text "undefined",
    // which would then pass for a style id.
    if (!answer.isString() || answer.toString().isEmpty())
        co_return std::nullopt;
    co_return answer.toString();
}

} // namespace corvella
