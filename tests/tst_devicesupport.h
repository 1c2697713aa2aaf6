#pragma once

// Helpers shared by the device link's tests: log messages, frames spelled
// out as bytes, and the reports the virtual keypad saw.

#include "app/loghandler.h"
#include "sim/virtualtavo.h"
#include "tests/support/testenvironment.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <chrono>

namespace DeviceTest {

// The message part of every log line ("... Debug: <message>").
inline QStringList logMessages(const TestEnvironment &env)
{
    static const QRegularExpression prefix(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} File:\\(.*\\) Line:\\(\\d+\\) Debug: "));
    QStringList messages;
    for (const QString &line : env.logLines()) {
        QString message = line;
        message.remove(prefix);
        messages.append(message);
    }
    return messages;
}

// A 21-byte frame: the bytes given in hex, zeros up to byte 19, then the
// checksum as the test expects it.
inline QByteArray frame(const char *hexHead, int checksum)
{
    QByteArray bytes = QByteArray::fromHex(hexHead);
    bytes.append(QByteArray(20 - bytes.size(), '\0'));
    bytes.append(static_cast<char>(checksum));
    return bytes;
}

// The sum of bytes 1 to 19, modulo 256.
inline int checksumOf(const QByteArray &frame)
{
    int sum = 0;
    for (int i = 1; i < 20 && i < frame.size(); ++i)
        sum += static_cast<unsigned char>(frame.at(i));
    return sum & 0xFF;
}

// Feature reports only (sent and received, failed ones included).
inline QList<VirtualTavo::TraceEntry> reports(const QList<VirtualTavo::TraceEntry> &trace)
{
    QList<VirtualTavo::TraceEntry> result;
    for (const VirtualTavo::TraceEntry &entry : trace) {
        if (entry.op == VirtualTavo::Op::Send || entry.op == VirtualTavo::Op::Get)
            result.append(entry);
    }
    return result;
}

inline QList<QByteArray> sentFrames(const QList<VirtualTavo::TraceEntry> &trace)
{
    QList<QByteArray> result;
    for (const VirtualTavo::TraceEntry &entry : trace) {
        if (entry.op == VirtualTavo::Op::Send)
            result.append(entry.data);
    }
    return result;
}

inline double millisecondsBetween(const VirtualTavo::TraceEntry &a, const VirtualTavo::TraceEntry &b)
{
    return std::chrono::duration<double, std::milli>(b.time - a.time).count();
}

// A hex text of the bytes for failure messages.
inline QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex(' ');
}

} // namespace DeviceTest
