#pragma once

#include <hidapi.h>

#include <cstdint>

// The keypad's 21-byte feature-report frame, the pauses the keypad needs
// between reports, and the one exchange everything starts with: asking for
// a row and taking the reply. Shared by the device link and by the search
// for the keypad's configuration node, so that both speak the same frames.
namespace TavoFrame {

constexpr int kSize = 21;
constexpr unsigned char kReportId = 0x54; // 'T'
constexpr unsigned char kMarker = 0x5A;   // 'Z'
constexpr uint8_t kReadRow = 0x0C;
// The keypad's pause before every report sent to it and every reply asked of it.
constexpr int kDefaultPacingMs = 15;

// A zeroed frame with the report ID, the marker and the record type.
void start(unsigned char *frame, uint8_t type);
// Puts the checksum into byte 20.
void finish(unsigned char *frame);
// The sum of bytes 1 to 19, modulo 256.
uint8_t checksum(const unsigned char *frame);
// The read-row request for one row: 54 5A 0C row ... checksum.
void buildReadRow(unsigned char *frame, int row);

// The pause is the keypad's need; tests of the layers above may shorten it.
// Process-wide.
void setPacingMs(int ms);
int pacingMs();
// Pauses that follow each other with no report between them, taken as one.
void pause(int times = 1);

enum class Exchange { Ok, SendFailed, GetFailed };

// Sends the request for row after pausesBefore pauses, pauses once and asks
// for the 21-byte reply. buffer holds the request and then the reply; the
// bytes the device did not send read as zero.
Exchange exchangeRow(hid_device *device, unsigned char *buffer, int row, int pausesBefore = 1);

// True for a reply of the configuration protocol: 0x5A at byte 1 when the
// reply comes in the full layout, at byte 0 when it comes in the short one.
bool isProtocolReply(const unsigned char *reply);

} // namespace TavoFrame
