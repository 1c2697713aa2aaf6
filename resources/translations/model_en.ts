<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>HexCodeConvert</name>
    <message>
        <source>A(click)</source>
        <translation>A (click)</translation>
    </message>
    <message>
        <source>A(long press)</source>
        <translation>A (hold)</translation>
    </message>
    <message>
        <source>S + A</source>
        <translation>S + A</translation>
    </message>
    <message>
        <source>B(click)</source>
        <translation>B (click)</translation>
    </message>
    <message>
        <source>B(long press)</source>
        <translation>B (hold)</translation>
    </message>
    <message>
        <source>C(click)</source>
        <translation>C (click)</translation>
    </message>
    <message>
        <source>C(long press)</source>
        <translation>C (hold)</translation>
    </message>
    <message>
        <source>D(click)</source>
        <translation>D (click)</translation>
    </message>
    <message>
        <source>D(long press)</source>
        <translation>D (hold)</translation>
    </message>
    <message>
        <source>E(long press)</source>
        <translation>Rocker left</translation>
    </message>
    <message>
        <source>S + E</source>
        <translation>S + rocker left</translation>
    </message>
    <message>
        <source>F(long press)</source>
        <translation>Rocker up</translation>
    </message>
    <message>
        <source>S + F</source>
        <translation>S + rocker up</translation>
    </message>
    <message>
        <source>G(long press)</source>
        <translation>Rocker right</translation>
    </message>
    <message>
        <source>S + G</source>
        <translation>S + rocker right</translation>
    </message>
    <message>
        <source>H(long press)</source>
        <translation>Rocker down</translation>
    </message>
    <message>
        <source>S + H</source>
        <translation>S + rocker down</translation>
    </message>
    <message>
        <source>S(click)</source>
        <translation>S (click)</translation>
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
    <message>
        <source>S + B</source>
        <translation>S + B</translation>
    </message>
    <message>
        <source>S + C</source>
        <translation>S + C</translation>
    </message>
    <message>
        <source>S + D</source>
        <translation>S + D</translation>
    </message>
    <message>
        <source>E(click)</source>
        <translation>E (click)</translation>
    </message>
    <message>
        <source>F(click)</source>
        <translation>F (click)</translation>
    </message>
    <message>
        <source>G(click)</source>
        <translation>G (click)</translation>
    </message>
    <message>
        <source>H(click)</source>
        <translation>H (click)</translation>
    </message>
    <message>
        <source>S(long press)</source>
        <translation>S (hold)</translation>
    </message>
    <message>
        <source>S +</source>
        <translation>S +</translation>
    </message>
</context>
</TS>
