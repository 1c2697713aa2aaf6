<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>HexCodeConvert</name>
    <message>
        <source>A(click)</source>
        <translation>A（单击）</translation>
    </message>
    <message>
        <source>A(long press)</source>
        <translation>A（长按）</translation>
    </message>
    <message>
        <source>S + A</source>
        <translation>S + A</translation>
    </message>
    <message>
        <source>B(click)</source>
        <translation>B（单击）</translation>
    </message>
    <message>
        <source>B(long press)</source>
        <translation>B（长按）</translation>
    </message>
    <message>
        <source>C(click)</source>
        <translation>C（单击）</translation>
    </message>
    <message>
        <source>C(long press)</source>
        <translation>C（长按）</translation>
    </message>
    <message>
        <source>D(click)</source>
        <translation>D（单击）</translation>
    </message>
    <message>
        <source>D(long press)</source>
        <translation>D（长按）</translation>
    </message>
    <message>
        <source>E(long press)</source>
        <translation>摇杆左摇</translation>
    </message>
    <message>
        <source>S + E</source>
        <translation>S+摇杆左摇</translation>
    </message>
    <message>
        <source>F(long press)</source>
        <translation>摇杆上摇</translation>
    </message>
    <message>
        <source>S + F</source>
        <translation>S+摇杆上摇</translation>
    </message>
    <message>
        <source>G(long press)</source>
        <translation>摇杆右摇</translation>
    </message>
    <message>
        <source>S + G</source>
        <translation>S+摇杆右摇</translation>
    </message>
    <message>
        <source>H(long press)</source>
        <translation>摇杆下摇</translation>
    </message>
    <message>
        <source>S + H</source>
        <translation>S+摇杆下摇</translation>
    </message>
    <message>
        <source>S(click)</source>
        <translation>S（单击）</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>⌘</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>→</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>←</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>↑</translation>
    </message>
</context>
</TS>
