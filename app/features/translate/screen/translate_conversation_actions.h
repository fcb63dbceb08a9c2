#pragma once

#include "domain/translate/models/translate_turn.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

namespace corvella {

class TranslateActionPorts;
class TranslateScreenController;
class TranslateVoicePlayback;

// What a person does around the turns of the translate screen: choose their own language (a change starts a
// new conversation), pin the other person's or go back to Auto, correct one turn's languages, and save the
// conversation as a note. A fix shares the turn flow's busy flag, so no hold starts while it runs.
class TranslateConversationActions : public QObject
{
    Q_OBJECT

public:
    // Nothing is owned; all must outlive this object.
    TranslateConversationActions(TranslateScreenController &screen, TranslateVoicePlayback &voice,
                                 TranslateActionPorts &ports, QObject *parent = nullptr);

    void pickMine();
    void pickTheirs();
    void setAuto();
    void fix(const TranslateTurn &turn);
    void save();

    // The labels of the two sides in the saved note, in the app language.
    static QString meLabel();
    static QString themLabel();

private:
    QCoro::Task<> runPickMine();
    QCoro::Task<> runPickTheirs();
    QCoro::Task<> runFix(TranslateTurn turn);
    QCoro::Task<> runSave();

    TranslateScreenController &m_screen;
    TranslateVoicePlayback &m_voice;
    TranslateActionPorts &m_ports;
};

} // namespace corvella
