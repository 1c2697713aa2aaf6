/*
 * Fills every new configuration with an empty key record for each slot code, and registers the
 * record types with Qt's metatype system.
 */
#include "model/tavoconfigdatanode.h"

#include <QMap>

const QList<quint16> &TAVO_CONFIG_DATA_NODE::slotCodes()
{
    static const QList<quint16> codes = [] {
        QList<quint16> list;
        // Buttons 0 to 8 and actions 1 to 3 give 27 codes. They come out ascending because the
        // button is the high byte: 1, 2, 3, 257 and so on.
        for (quint16 button = 0; button <= 8; ++button) {
            for (quint16 action = 1; action <= 3; ++action)
                list.append(static_cast<quint16>(button << 8 | action));
        }
        return list;
    }();
    return codes;
}

TAVO_CONFIG_DATA_NODE::TAVO_CONFIG_DATA_NODE()
{
    for (quint16 code : slotCodes())
        keys.insert(code, TAVO_KEY_DATA_NODE());
}

void TAVO_CONFIG_DATA_NODE::registerMetaTypes()
{
    qRegisterMetaType<TAVO_KEY_DATA_NODE>("TAVO_KEY_DATA_NODE");
    qRegisterMetaType<TAVO_CONFIG_DATA_NODE>("TAVO_CONFIG_DATA_NODE");
    qRegisterMetaType<QList<TAVO_CONFIG_DATA_NODE>>("QList<TAVO_CONFIG_DATA_NODE>");
}
