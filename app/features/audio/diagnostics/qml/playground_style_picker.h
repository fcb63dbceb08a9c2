#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// A writing style the user picked.
struct PickedStyle
{
    QString id;
    QString name;
};

// The writing-style picker the playground's Style chip opens, without changing the user's default style.
// Until the styles part provides one there is none: the chip then only shows the note's style.
class PlaygroundStylePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PlaygroundStylePicker() override;
    virtual bool available() const;
    // The picked style, or none when the picker was closed without a choice.
    virtual QCoro::Task<std::optional<PickedStyle>> pick(QPointer<QQuickItem> context, std::optional<QString> currentId);
};
extern const Provider<PlaygroundStylePicker> playgroundStylePickerProvider;

} // namespace corvella
