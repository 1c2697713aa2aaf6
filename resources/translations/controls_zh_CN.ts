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
    <name>AccessDeniedPanel</name>
    <message>
        <source>Tavo is connected, but this user may not open it</source>
        <translation>已检测到Tavo，但当前用户无权打开它</translation>
    </message>
    <message>
        <source>Linux lets a user open the keypad through Tavokit&apos;s udev rule. Install the rule (the Tavokit package brings it), run these two commands, then plug the receiver in again or reconnect the keypad over Bluetooth:</source>
        <translation>Linux 通过 Tavokit 的 udev 规则允许用户打开Tavo。请安装该规则（Tavokit 软件包已自带），运行以下两条命令，然后重新插入接收器，或重新通过蓝牙连接Tavo：</translation>
    </message>
    <message>
        <source>Copy commands</source>
        <translation>复制命令</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>Tavokit opens the keypad by itself as soon as access works.</source>
        <translation>获得权限后，Tavokit 会自动打开Tavo。</translation>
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
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
