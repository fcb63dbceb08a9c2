#pragma once

#include "core/models/user_style.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "features/styles/refinement_rules.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// The writing styles' sheets, opened over a view and awaited. Each answers none when it was dismissed, or
// when the view had no engine to show it in.

// The custom style form: the stored style once saved (already in the custom styles' list).
QCoro::Task<std::optional<UserStyle>> showCustomStyleFormSheet(QPointer<QQuickItem> context,
                                                               std::optional<UserStyle> initial);

// The refinement picker: the style and output language to transcribe or rewrite with.
QCoro::Task<std::optional<RefinementChoices>> showRefinementPicker(QPointer<QQuickItem> context, RefinementMode mode,
                                                                   std::optional<QString> currentStyleId,
                                                                   QString currentLanguage);

// The style picker: the picked style's id. With saveAsDefault the pick is also the style in use and the
// profile's default style.
QCoro::Task<std::optional<QString>> showStylePicker(QPointer<QQuickItem> context, bool saveAsDefault,
                                                    std::optional<QString> currentStyleId);

} // namespace corvella
