#pragma once

#include "core/shell_slots/transcription_notify_hint_slot.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

class MissingCloudAudio;
class VoiceMemoSaveManager;
class VoiceMemoTranscribeNotifier;

// Where a player bar finds its note's transcription, the save of its recording and the notes whose cloud copy
// went missing: the app's own services, or, in tests of the bar alone, stand-ins without a backend.
class BarTranscriptionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~BarTranscriptionSource() override;
    virtual ProviderWatch<VoiceMemoTranscribeNotifier> watch(ProviderScope &scope, const QString &noteId);
    // None where no save can run.
    virtual VoiceMemoSaveManager *saves(ProviderScope &scope);
    virtual MissingCloudAudio *missing(ProviderScope &scope);
};
extern const Provider<BarTranscriptionSource> barTranscriptionSourceProvider;

// The names of the user's writing styles, by id. The writing-styles feature puts its style list in place;
// until then no style has a known name and a transcription is sent without one.
class StyleNames : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~StyleNames() override;
    virtual std::optional<QString> nameOf(const QString &styleId) const;
};
extern const Provider<StyleNames> styleNamesProvider;

} // namespace corvella
