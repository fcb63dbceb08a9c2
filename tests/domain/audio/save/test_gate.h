#pragma once

#include <QObject>

namespace corvella::test {

// Holds a piece of test work until open(): await nextEmission(gate, &TestGate::opened) unless isOpen.
class TestGate : public QObject
{
    Q_OBJECT
public:
    bool isOpen = false;
    void open()
    {
        isOpen = true;
        emit opened();
    }
signals:
    void opened();
};

} // namespace corvella::test
