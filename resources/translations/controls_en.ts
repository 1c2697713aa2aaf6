<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AccessDeniedPanel</name>
    <message>
        <source>Tavo is connected, but this user may not open it</source>
        <translation>Tavo is connected, but you may not open it yet</translation>
    </message>
    <message>
        <source>Linux lets a user open the keypad through Tavokit&apos;s udev rule. Install the rule (the Tavokit package brings it), run these two commands, then plug the receiver in again or reconnect the keypad over Bluetooth:</source>
        <translation>Linux lets you open the keypad through Tavokit&apos;s udev rule. Install the rule (the Tavokit package brings it), run these two commands, then plug the receiver in again or reconnect the keypad over Bluetooth:</translation>
    </message>
    <message>
        <source>Copy commands</source>
        <translation>Copy commands</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Tavokit opens the keypad by itself as soon as access works.</source>
        <translation>Tavokit opens the keypad by itself as soon as access works.</translation>
    </message>
</context>
<context>
    <name>ConfigLabel</name>
    <message>
        <source>maximum number of characters is 4</source>
        <translation>Up to 14 letters (4 Chinese characters)</translation>
    </message>
</context>
<context>
    <name>CustMsgDialog</name>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>No browser could be opened. The page's address:</source>
        <translation>No browser could be opened.\nThe page's address:</translation>
    </message>
</context>
<context>
    <name>CustConfirmDialog</name>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Please turn on the tavo to connect to your system</source>
        <translation>Switch on your Tavo</translation>
    </message>
    <message>
        <source>tavo detected, data synchronizing...</source>
        <translation>Tavo found, reading…</translation>
    </message>
    <message>
        <source>How to coneect</source>
        <translation>How to connect?</translation>
    </message>
</context>
<context>
    <name>TipsDialog</name>
    <message>
        <source>Bluetooth connection software</source>
        <translation>Connect the Tavo over Bluetooth</translation>
    </message>
    <message>
        <source>Long-press the bluetooth button of tavo...</source>
        <translation>Hold the Bluetooth key on the back until the green light flashes.</translation>
    </message>
    <message>
        <source>Found tavo device in the bluetooth of your...</source>
        <translation>In your computer's Bluetooth settings, pair with “tavo-s1”.</translation>
    </message>
    <message>
        <source>If the device does not have a bluetooth module...</source>
        <translation>*A computer without Bluetooth needs a separate Bluetooth receiver.</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
