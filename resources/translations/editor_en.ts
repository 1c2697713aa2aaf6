<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KeyLineEdit</name>
    <message>
        <source>left bracket</source>
        <translation>[</translation>
    </message>
    <message>
        <source>right bracket</source>
        <translation>]</translation>
    </message>
    <message>
        <source>Click here and press the shortcut (reached with Tab: press Enter or Space first). While it listens, every key is taken, Tab and Esc too; a click elsewhere leaves, and a shortcut started with Enter or Space ends with its key.</source>
        <translation>Click here and press the shortcut (when you came here with Tab, press Enter or Space first). While it listens, every key is recorded, Tab and Esc included; click elsewhere to leave. A recording started with Enter or Space ends with its key.</translation>
    </message>
</context>
<context>
    <name>CKeyComboBox</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>⌘</translation>
    </message>
</context>
<context>
    <name>KeyDisplayItem</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>left bracket</source>
        <translation>[</translation>
    </message>
    <message>
        <source>right bracket</source>
        <translation>]</translation>
    </message>
</context>
<context>
    <name>KeyDisplayList</name>
    <message>
        <source>tavo key</source>
        <translation>Tavo key</translation>
    </message>
    <message>
        <source>function description</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>shortcut key</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>key area</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>rocker area</source>
        <translation>Rocker</translation>
    </message>
    <message>
        <source>combine area</source>
        <translation>Combinations</translation>
    </message>
    <message>
        <source>press</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>up</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>down</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>left</source>
        <translation>←</translation>
    </message>
    <message>
        <source>right</source>
        <translation>→</translation>
    </message>
</context>
<context>
    <name>KeyConfigList</name>
    <message>
        <source>tavo key</source>
        <translation>Tavo key</translation>
    </message>
    <message>
        <source>function description</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>shortcut key</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>mac control key</source>
        <translation>Modifiers</translation>
    </message>
    <message>
        <source>mac key</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>key area</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>rocker area</source>
        <translation>Rocker</translation>
    </message>
    <message>
        <source>combine area</source>
        <translation>Combinations</translation>
    </message>
    <message>
        <source>press</source>
        <translation>Click</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>up</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>down</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>left</source>
        <translation>←</translation>
    </message>
    <message>
        <source>right</source>
        <translation>→</translation>
    </message>
</context>
<context>
    <name>KeyConfigItem</name>
    <message>
        <source>max support 4 characters</source>
        <translation>≤ 14 letters</translation>
    </message>
    <message>
        <source>clear the shortcut</source>
        <translation>Clear the shortcut</translation>
    </message>
</context>
<context>
    <name>KeyCfgWidget</name>
    <message>
        <source>mac mod</source>
        <translation>Mac mode</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
</context>
</TS>
