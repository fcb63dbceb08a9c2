#pragma once

#include "features/imports/qml/audio_import_watch.h"


namespace corvella {


// What the audio import sheet shows for the import's state: the main block (picker zone, chosen file or the
// audio being taken out of a video), its texts, the notes under the file and the error callout. Built from
// the app's import when QML creates it; previews and tests give their own notifier. Whether videos are taken
// is asked of the notifier at each change, as the configuration stands then.
class AudioImportContentModel : public AudioImportWatch
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Block block READ block NOTIFY changed)
    Q_PROPERTY(bool pickerBusy READ pickerBusy NOTIFY changed)
    Q_PROPERTY(bool videoEnabled READ videoEnabled NOTIFY changed)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY changed)
    Q_PROPERTY(QString pickerFormats READ pickerFormats NOTIFY changed)
    Q_PROPERTY(bool validating READ validating NOTIFY changed)
    Q_PROPERTY(QString fileTitle READ fileTitle NOTIFY changed)
    Q_PROPERTY(QString fileSubtitle READ fileSubtitle NOTIFY changed)
    Q_PROPERTY(QString shrinkNote READ shrinkNote NOTIFY changed)
    Q_PROPERTY(QString audioOnlyNote READ audioOnlyNote NOTIFY changed)
    Q_PROPERTY(QString extractTitle READ extractTitle NOTIFY changed)
    Q_PROPERTY(QString extractSubtitle READ extractSubtitle NOTIFY changed)
    Q_PROPERTY(QString extractProgressText READ extractProgressText NOTIFY changed)
    // 0 to 1, or -1 while unknown.
    Q_PROPERTY(double extractFraction READ extractFraction NOTIFY changed)
    Q_PROPERTY(bool bigVideo READ bigVideo NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorBody READ errorBody NOTIFY changed)
    Q_PROPERTY(bool canRepick READ canRepick NOTIFY changed)
    Q_PROPERTY(bool canTranscribe READ canTranscribe NOTIFY changed)
    // The file belongs to a run now (sent, followed, done or failed): it is let go through Cancel or Discard.
    Q_PROPERTY(bool fileLocked READ fileLocked NOTIFY changed)

public:
    enum Block { Picker, ChosenFile, Extracting };
    Q_ENUM(Block)

    // Files from this size on may get the note that they are made smaller before upload.
    static constexpr qint64 kShrinkNoteFromBytes = 10 * 1024 * 1024;
    // Videos above this size get the line that they take longer to open.
    static constexpr qint64 kBigVideoAboveBytes = 300LL * 1024 * 1024;

    explicit AudioImportContentModel(QObject *parent = nullptr);
    ~AudioImportContentModel() override;

    Block block() const;
    bool pickerBusy() const { return m_state.step == AudioImportStep::picking; }
    bool videoEnabled() const;
    QString pickerTitle() const;
    QString pickerFormats() const;
    bool validating() const { return m_state.step == AudioImportStep::validating; }
    QString fileTitle() const { return m_state.fileName.value_or(QString()); }
    QString fileSubtitle() const;
    QString shrinkNote() const;
    QString audioOnlyNote() const;
    QString extractTitle() const;
    QString extractSubtitle() const;
    QString extractProgressText() const;
    double extractFraction() const { return m_state.extractProgress.value_or(-1); }
    bool bigVideo() const { return m_state.sourceBytes.value_or(0) > kBigVideoAboveBytes; }
    // An intake failure's; a run's failure is shown with its progress and choices instead.
    QString errorTitle() const
    {
        return m_state.step == AudioImportStep::error ? QString() : m_state.errorMessage.value_or(QString());
    }
    QString errorBody() const { return m_state.errorHint.value_or(QString()); }
    bool canRepick() const { return m_state.canRepick; }
    bool canTranscribe() const { return m_state.canTranscribe(); }
    bool fileLocked() const
    {
        const AudioImportStep step = m_state.step;
        return step == AudioImportStep::uploading || step == AudioImportStep::processing
               || step == AudioImportStep::completed || step == AudioImportStep::error;
    }

    Q_INVOKABLE void pickFile();
    Q_INVOKABLE void pickVideo();
    Q_INVOKABLE void repick();
    Q_INVOKABLE void clearFile();
    // Abandons the import, as the panel's "Close" does.
    Q_INVOKABLE void reset();

};

} // namespace corvella
