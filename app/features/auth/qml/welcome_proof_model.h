#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/auth/proof_timing.h"
#include "features/auth/timed_animation.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>

namespace corvella {

class FrameClock;
class MotionPreference;

// One frame of the illustration for the view.
struct ProofFrameView
{
    Q_GADGET
    Q_PROPERTY(double input MEMBER input CONSTANT)
    Q_PROPERTY(bool scanning MEMBER scanning CONSTANT)
    Q_PROPERTY(double title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantList lines MEMBER lines CONSTANT)
    Q_PROPERTY(double question MEMBER question CONSTANT)
    Q_PROPERTY(double answer MEMBER answer CONSTANT)
    Q_PROPERTY(double mapLines MEMBER mapLines CONSTANT)
    Q_PROPERTY(double centreScale MEMBER centreScale CONSTANT)
    Q_PROPERTY(QVariantList branches MEMBER branches CONSTANT)
    Q_PROPERTY(QVariantList wave MEMBER wave CONSTANT)
    Q_PROPERTY(double scanOffset MEMBER scanOffset CONSTANT)
    Q_PROPERTY(double playScale MEMBER playScale CONSTANT)
    Q_PROPERTY(int litBars MEMBER litBars CONSTANT)
public:
    double input = 0;
    bool scanning = false;
    double title = 0;
    QVariantList lines;
    double question = 0;
    double answer = 0;
    double mapLines = 0;
    double centreScale = 1;
    QVariantList branches;
    QVariantList wave;
    double scanOffset = 0;
    double playScale = 1;
    int litBars = 0;

    static ProofFrameView of(const ProofFrame &frame);
};

// The illustration's clockwork: the entrance (520 ms, once per life of the view) and the play-through of
// one sample (1300 ms, again at every change of feature). With reduced motion both stand at their ends.
class WelcomeProofModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int feature READ feature WRITE setFeature NOTIFY featureChanged)
    Q_PROPERTY(double t READ t NOTIFY frameChanged)
    Q_PROPERTY(corvella::ProofFrameView frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(double entranceOpacity READ entranceOpacity NOTIFY entranceChanged)
    Q_PROPERTY(double entranceShift READ entranceShift NOTIFY entranceChanged)
    Q_PROPERTY(bool still READ still NOTIFY stillChanged)
    // Set before completion when the picture takes over from another one on the same screen (a layout
    // switch): it then shows its sample complete instead of entering and playing again. Read at completion.
    Q_PROPERTY(bool continuing READ continuing WRITE setContinuing NOTIFY continuingChanged)
    // Whether the picture shows: its entrance and first sample wait for it, so that they are seen.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit WelcomeProofModel(QObject *parent = nullptr);
    ~WelcomeProofModel() override;

    void attach(FrameClock &clock, MotionPreference &motion);

    int feature() const { return int(m_feature); }
    void setFeature(int feature);
    double t() const { return m_play ? m_play->value() : 1.0; }
    ProofFrameView frame() const;
    double entranceOpacity() const;
    double entranceShift() const;
    bool still() const { return m_still; }
    bool continuing() const { return m_continuing; }
    void setContinuing(bool continuing);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // The frame the view shows for a feature at a given progress, for a leaving card that holds still.
    Q_INVOKABLE corvella::ProofFrameView frameAt(int feature, double t) const;

signals:
    void featureChanged();
    void frameChanged();
    void entranceChanged();
    void stillChanged();
    void continuingChanged();
    void shownChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void settle();

    WelcomeFeature m_feature = WelcomeFeature::voice;
    QPointer<MotionPreference> m_motion;
    std::unique_ptr<TimedAnimation> m_in;
    std::unique_ptr<TimedAnimation> m_play;
    bool m_still = false;
    bool m_continuing = false;
    bool m_takesOver = false;
    bool m_shown = true;
};

} // namespace corvella
