<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TavoWidget</name>
    <message>
        <source>Tavokit</source>
        <translation>Tavokit</translation>
    </message>
    <message>
        <source>Tavohub</source>
        <translation>Tavokit</translation>
    </message>
    <message>
        <source>synchronizing configuration</source>
        <translation>Synchronizing…</translation>
    </message>
    <message>
        <source>sync config successd</source>
        <translation>Configurations synchronized</translation>
    </message>
    <message>
        <source>configuration replacing</source>
        <translation>Replacing the configuration…</translation>
    </message>
    <message>
        <source>config has been executed</source>
        <translation>Configuration applied</translation>
    </message>
    <message>
        <source>sync cfg failed</source>
        <translation>Could not apply the configuration</translation>
    </message>
    <message>
        <source>swtich cfg success</source>
        <translation>Configuration switched</translation>
    </message>
    <message>
        <source>swtich cfg fail</source>
        <translation>Could not switch the configuration</translation>
    </message>
    <message>
        <source>config has taken effect</source>
        <translation>The configuration is in effect</translation>
    </message>
    <message>
        <source>Are you sure you want to restore the device to factory Settings? This will erase any configuration you have made? </source>
        <translation>Restore the Tavo's factory settings?\nYour own configurations are erased.</translation>
    </message>
    <message>
        <source>restore tavo config ......</source>
        <translation>Restoring factory settings…</translation>
    </message>
    <message>
        <source>restore success</source>
        <translation>Factory settings restored</translation>
    </message>
    <message>
        <source>Failed to restore factory Settings,  please check Bluetooth connected, and sure not sleep, then try again!</source>
        <translation>Could not restore the factory settings. Check that the Tavo is connected and awake, then try again.</translation>
    </message>
    <message>
        <source>the number of config cannot exceed 100</source>
        <translation>At most 100 configurations can be kept</translation>
    </message>
    <message>
        <source>cfg edit done</source>
        <translation>Configuration saved</translation>
    </message>
    <message>
        <source>config name connot be empty</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>config name</source>
        <translation>The name “</translation>
    </message>
    <message>
        <source>has already exists</source>
        <translation>” is taken, please enter another name</translation>
    </message>
    <message>
        <source>Nothing was changed on this computer.</source>
        <translation>Nothing was changed on this computer.</translation>
    </message>
    <message>
        <source>The changes to “%1” could not be saved.</source>
        <translation>The changes to “%1” could not be saved.</translation>
    </message>
    <message>
        <source>The new configuration “%1” could not be saved.</source>
        <translation>The new configuration “%1” could not be saved.</translation>
    </message>
    <message>
        <source>“%1” could not be deleted.</source>
        <translation>“%1” could not be deleted.</translation>
    </message>
    <message>
        <source>The keypad&apos;s configurations could not be saved in the local list.</source>
        <translation>The keypad&apos;s configurations could not be saved in the local list.</translation>
    </message>
    <message>
        <source>The edited configuration is on the keypad, but its copy could not be saved.</source>
        <translation>The edited configuration is on the keypad, but its copy could not be saved.</translation>
    </message>
    <message>
        <source>“%1” was not written to the keypad and could not be kept in the local list either.</source>
        <translation>“%1” was not written to the keypad and could not be kept in the local list either.</translation>
    </message>
    <message>
        <source>“%1” was not written to the keypad. It is kept in the local list as “%2”.</source>
        <translation>“%1” did not reach the keypad.\nIt is kept in the local list as\n“%2”.</translation>
    </message>
    <message>
        <source>Slot %1 of the keypad (“%2”) does not hold everything that was written. Write it again?</source>
        <translation>Slot %1 (“%2”) did not take\neverything written. Write it again?</translation>
    </message>
    <message>
        <source>The keypad was reset, but the local list could not be replaced by the presets.</source>
        <translation>The keypad was reset, but the local list could not be replaced by the presets.</translation>
    </message>
    <message>
        <source>Factory settings restored; the previous local list is kept as</source>
        <translation>Done. The previous list is kept as</translation>
    </message>
    <message>
        <source>Import configurations</source>
        <translation>Import configurations</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>Export configuration</translation>
    </message>
    <message>
        <source>Tavokit configurations (*.json)</source>
        <translation>Tavokit configurations (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>minimise</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
