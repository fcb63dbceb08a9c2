#include "features/recording/panel/recorder_import_source.h"

#include "providers/provider_scope.h"

namespace corvella {

RecorderImportSource::~RecorderImportSource() = default;

namespace {

// Nothing is ever imported until the import feature puts its own source in place.
class IdleRecorderImportSource final : public RecorderImportSource
{
public:
    using RecorderImportSource::RecorderImportSource;
    RecorderImportState state() const override { return {}; }
    std::optional<double> progressPercent(const QDateTime &) const override { return std::nullopt; }
    void reset() override {}
    void clearFile() override {}
    void startImport(QString, std::optional<QString>, QString) override {}
};

} // namespace

const Provider<RecorderImportSource> recorderImportSourceProvider{"recorderImportSourceProvider",
    [](ProviderScope &) { return std::make_unique<IdleRecorderImportSource>(); }};

} // namespace corvella
