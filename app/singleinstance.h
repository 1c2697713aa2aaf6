#pragma once

#include <QSharedMemory>
#include <QString>

// Keeps a second copy of the program from running: the first instance
// creates a one-byte shared memory segment under a fixed key and holds it
// until it ends.
//
// On Linux a System V segment outlives a process that crashed while holding
// it. Before testing, a stale segment (one that no living process is attached
// to any more) is therefore removed, so a crash never blocks the next start,
// while a segment held by a running instance is left alone.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &key);

    // True when another instance holds the segment. Otherwise this object
    // creates the segment and holds it until it is destroyed.
    bool anotherInstanceRunning();

private:
    QSharedMemory m_memory;
};
