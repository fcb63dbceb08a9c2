#pragma once

#include "features/recording/panel/recorder_import_source.h"

#include <QPointer>

namespace corvella {

class AudioImportNotifier;

// The app's one audio import as the recorder reads and drives it; the work it starts runs on by itself, and a
// failure shows in the import's own state.
class AppRecorderImportSource final : public RecorderImportSource
{
    Q_OBJECT
public:
    explicit AppRecorderImportSource(AudioImportNotifier &import, QObject *parent = nullptr);

    RecorderImportState state() const override;
    std::optional<double> progressPercent(const QDateTime &now) const override;
    QString remainingLabel(const QDateTime &now) const override;
    void reset() override;
    void clearFile() override;
    void startImport(QString outputLanguage, std::optional<QString> styleId, QString transcriptionMode) override;
    void cancelImport() override;
    bool canRetryImport() const override;
    void retryImport() override;

private:
    QPointer<AudioImportNotifier> m_import;
};

} // namespace corvella
