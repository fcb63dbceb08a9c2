#pragma once

// What the overflow menu asks of the writing styles, which come later: the picker for the style and language
// of a rewrite. It answers "no choice" until its part replaces it in the provider scope.

#include "features/notes/overflow/note_rewrite.h"
#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace corvella {

class RewriteStylePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RewriteStylePicker() override;
    // The style and output language chosen for rewriting, starting from the note's; none when the user
    // closed the picker.
    virtual QCoro::Task<std::optional<RewriteChoice>> pick(QPointer<QQuickItem> context, QString language,
                                                          std::optional<QString> styleId);
};

extern const Provider<RewriteStylePicker> rewriteStylePickerProvider;

} // namespace corvella
