// The hidapi C functions, answered by the virtual keypad. Linked instead of
// the system's hidapi by tavokit-demo and the tests.
#include "sim/virtualtavo.h"

#include <hidapi.h>

extern "C" {

// Each function forwards to the one VirtualTavo instance, whose methods take its lock, so calls
// from any thread reach the same shared keypad state.
int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    return VirtualTavo::instance().hidInit();
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    return VirtualTavo::instance().hidExit();
}

// The list is built with calloc and malloc, so it must be released through hid_free_enumeration
// and not with delete.
struct hid_device_info HID_API_EXPORT *HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    return VirtualTavo::instance().hidEnumerate(vendor_id, product_id);
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info *devs)
{
    // Called on the class and not on the instance: freeing the list touches no keypad state and
    // takes no lock.
    VirtualTavo::hidFreeEnumeration(devs);
}

// Takes the first endpoint that matches, then opens its path as hid_open_path does.
HID_API_EXPORT hid_device *HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t *serial_number)
{
    return VirtualTavo::instance().hidOpen(vendor_id, product_id, serial_number);
}

HID_API_EXPORT hid_device *HID_API_CALL hid_open_path(const char *path)
{
    return VirtualTavo::instance().hidOpenPath(path);
}

// A null handle is ignored.
void HID_API_EXPORT HID_API_CALL hid_close(hid_device *dev)
{
    VirtualTavo::instance().hidClose(dev);
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device *dev, const unsigned char *data, size_t length)
{
    return VirtualTavo::instance().hidSendFeatureReport(dev, data, length);
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device *dev, unsigned char *data, size_t length)
{
    return VirtualTavo::instance().hidGetFeatureReport(dev, data, length);
}

// With a null handle, this is the text of the last failed open.
HID_API_EXPORT const wchar_t *HID_API_CALL hid_error(hid_device *dev)
{
    return VirtualTavo::instance().hidError(dev);
}

} // extern "C"
