#pragma once

#include <hidapi.h>

#include <cstdint>

// What a frame is built from: the open device and the fields that the frame
// builders of BlueHidDev place into the 21 bytes of a feature report.
struct tavo_datas
{
    // The open device; the read functions also take their handle from here.
    hid_device *device = nullptr;
    // Bits 8 to 15 become byte 2 (the record type), bits 0 to 7 byte 3; for
    // a key record this is the slot code.
    int32_t cmd = 0;
    // Low byte becomes byte 4 (the modifier bits of a key record).
    int32_t ctrl = 0;
    // Low byte becomes byte 5 (the key code); the slot number of a name record.
    int32_t value = 0;
    // Zero-terminated; its first 14 bytes become bytes 6 to 19.
    unsigned char text[20] = {};
};
