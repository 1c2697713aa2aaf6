<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>KeyLineEdit</name>
    <message>
        <source>left bracket</source>
        <translation>【</translation>
    </message>
    <message>
        <source>right bracket</source>
        <translation>】</translation>
    </message>
    <message>
        <source>Click here and press the shortcut (reached with Tab: press Enter or Space first). While it listens, every key is taken, Tab and Esc too; a click elsewhere leaves, and a shortcut started with Enter or Space ends with its key.</source>
        <translation>点击此处后按下快捷键（用Tab到达时先按Enter或空格）。记录期间所有按键都会被记录，包括Tab和Esc；点击别处即可离开，用Enter或空格开始的记录在按下按键后结束。</translation>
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
        <translation>【</translation>
    </message>
    <message>
        <source>right bracket</source>
        <translation>】</translation>
    </message>
</context>
<context>
    <name>KeyDisplayList</name>
    <message>
        <source>tavo key</source>
        <translation>Tavo按键</translation>
    </message>
    <message>
        <source>function description</source>
        <translation>功能描述</translation>
    </message>
    <message>
        <source>shortcut key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>key area</source>
        <translation>按键区</translation>
    </message>
    <message>
        <source>rocker area</source>
        <translation>摇杆区</translation>
    </message>
    <message>
        <source>combine area</source>
        <translation>组合区</translation>
    </message>
    <message>
        <source>press</source>
        <translation>单击</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>长按</translation>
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
        <translation>Tavo按键</translation>
    </message>
    <message>
        <source>function description</source>
        <translation>功能描述</translation>
    </message>
    <message>
        <source>shortcut key</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>mac control key</source>
        <translation>修饰符</translation>
    </message>
    <message>
        <source>mac key</source>
        <translation>单键</translation>
    </message>
    <message>
        <source>key area</source>
        <translation>按键区</translation>
    </message>
    <message>
        <source>rocker area</source>
        <translation>摇杆区</translation>
    </message>
    <message>
        <source>combine area</source>
        <translation>组合区</translation>
    </message>
    <message>
        <source>press</source>
        <translation>单击</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>长按</translation>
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
        <translation>限4个汉字</translation>
    </message>
    <message>
        <source>clear the shortcut</source>
        <translation>清除快捷键</translation>
    </message>
</context>
<context>
    <name>KeyCfgWidget</name>
    <message>
        <source>mac mod</source>
        <translation>Mac模式</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
</context>
</TS>
