#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// A chosen style and output language.
struct RefinementChoices
{
    std::optional<QString> styleId;
    QString language;

    bool operator==(const RefinementChoices &) const = default;
};

// Asks how a transcript should be written. The writing-styles feature puts its picker sheet in place; until
// then the preset language and style are the answer, without a sheet.
class RefinementPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RefinementPicker() override;

    // None when the user closed the picker without a choice.
    virtual QCoro::Task<std::optional<RefinementChoices>> pickForTranscription(QString presetLanguage,
                                                                             std::optional<QString> presetStyleId);
};

extern const Provider<RefinementPicker> refinementPickerProvider;

} // namespace corvella
