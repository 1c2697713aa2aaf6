<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConfigLabel</name>
    <message>
        <source>maximum number of characters is 4</source>
        <translation>配置名最长限4个汉字</translation>
    </message>
</context>
<context>
    <name>CustMsgDialog</name>
    <message>
        <source>ok</source>
        <translation>好</translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>No browser could be opened. The page's address:</source>
        <translation>无法打开浏览器，请复制网址自行访问：</translation>
    </message>
</context>
<context>
    <name>CustConfirmDialog</name>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Please turn on the tavo to connect to your system</source>
        <translation>请打开Tavo连接到您的系统</translation>
    </message>
    <message>
        <source>tavo detected, data synchronizing...</source>
        <translation>已监测到Tavo，数据同步中···</translation>
    </message>
    <message>
        <source>How to coneect</source>
        <translation>如何连接？</translation>
    </message>
</context>
<context>
    <name>TipsDialog</name>
    <message>
        <source>Bluetooth connection software</source>
        <translation>蓝牙连接Tavo</translation>
    </message>
    <message>
        <source>Long-press the bluetooth button of tavo...</source>
        <translation>长按Tavo背面蓝牙键，直至绿灯闪烁，进入配对连接状态；</translation>
    </message>
    <message>
        <source>Found tavo device in the bluetooth of your...</source>
        <translation>在电脑设备的蓝牙功能中找到Tavo标识【tavo-s1】，点击进行配对</translation>
    </message>
    <message>
        <source>If the device does not have a bluetooth module...</source>
        <translation>*若设备无蓝牙模块，需另行购买蓝牙接收器</translation>
    </message>
</context>
</TS>
