<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TavoWidget</name>
    <message>
        <source>Tavokit</source>
        <translation>Tavo助手</translation>
    </message>
    <message>
        <source>Tavohub</source>
        <translation>Tavo助手</translation>
    </message>
</context>
</TS>
