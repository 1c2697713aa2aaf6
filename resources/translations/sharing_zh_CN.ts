<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConfigFile</name>
    <message>
        <source>the file is %1 bytes long; a file of configurations is at most %2 bytes</source>
        <translation>文件大小为 %1 字节；配置文件最大为 %2 字节</translation>
    </message>
    <message>
        <source>it is not a configuration object</source>
        <translation>不是配置对象</translation>
    </message>
    <message>
        <source>it has no name (&quot;name&quot; is missing or not text)</source>
        <translation>没有名称（缺少 &quot;name&quot; 或不是文本）</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>名称为空</translation>
    </message>
    <message>
        <source>the name is %1 bytes long in UTF-8; at most %2 fit the keypad</source>
        <translation>名称的 UTF-8 长度为 %1 字节；Tavo 最多保存 %2 字节</translation>
    </message>
    <message>
        <source>the name contains control characters</source>
        <translation>名称含有控制字符</translation>
    </message>
    <message>
        <source>&quot;duration&quot; is missing or not a whole number from 0 to %1</source>
        <translation>缺少 &quot;duration&quot;，或不是 0 到 %1 之间的整数</translation>
    </message>
    <message>
        <source>&quot;macmode&quot; is missing or not true or false</source>
        <translation>缺少 &quot;macmode&quot;，或不是 true 或 false</translation>
    </message>
    <message>
        <source>&quot;keys&quot; is missing or not a list</source>
        <translation>缺少 &quot;keys&quot;，或不是列表</translation>
    </message>
    <message>
        <source>key %1 is not an object</source>
        <translation>第 %1 个按键不是对象</translation>
    </message>
    <message>
        <source>key %1: &quot;buttonType&quot; is missing or not a slot code</source>
        <translation>第 %1 个按键：缺少 &quot;buttonType&quot;，或不是按键位置代码</translation>
    </message>
    <message>
        <source>key %1: there is no slot %2</source>
        <translation>第 %1 个按键：不存在按键位置 %2</translation>
    </message>
    <message>
        <source>key %1: slot %2 is given twice</source>
        <translation>第 %1 个按键：按键位置 %2 出现了两次</translation>
    </message>
    <message>
        <source>key %1 (slot %2): &quot;%3&quot; is missing or not a whole number from 0 to %4</source>
        <translation>第 %1 个按键（位置 %2）：缺少 &quot;%3&quot;，或不是 0 到 %4 之间的整数</translation>
    </message>
    <message>
        <source>key %1 (slot %2): &quot;comment&quot; is missing or not text</source>
        <translation>第 %1 个按键（位置 %2）：缺少 &quot;comment&quot;，或不是文本</translation>
    </message>
    <message>
        <source>this is not a file of Tavokit configurations</source>
        <translation>这不是 Tavokit 配置文件</translation>
    </message>
    <message>
        <source>this is not a file of Tavokit configurations (its format is %1)</source>
        <translation>这不是 Tavokit 配置文件（其格式为 %1）</translation>
    </message>
    <message>
        <source>the file&apos;s &quot;version&quot; is missing or not valid</source>
        <translation>文件缺少 &quot;version&quot;，或版本号无效</translation>
    </message>
    <message>
        <source>the file was made by a newer Tavokit (format version %1); this Tavokit reads version %2 and older: update Tavokit to import it</source>
        <translation>该文件由更新版本的 Tavokit 创建（格式版本 %1）；当前 Tavokit 只能读取版本 %2 及更早的文件，请更新 Tavokit 后再导入</translation>
    </message>
    <message>
        <source>the file&apos;s &quot;configurations&quot; is missing or not a list</source>
        <translation>文件缺少 &quot;configurations&quot;，或不是列表</translation>
    </message>
    <message>
        <source>the file holds no configurations</source>
        <translation>文件中没有配置</translation>
    </message>
    <message>
        <source>the file holds %1 configurations; at most %2 can be imported</source>
        <translation>文件中有 %1 套配置；一次最多导入 %2 套</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>this is not a JSON document (%1 at byte %2)</source>
        <translation>这不是 JSON 文档（第 %2 字节处：%1）</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>entry %1: %2</source>
        <translation>第 %1 项：%2</translation>
    </message>
    <message>
        <source>entry %1 (%2): %3</source>
        <translation>第 %1 项（%2）：%3</translation>
    </message>
</context>
<context>
    <name>ConfigTransfer</name>
    <message>
        <source>%1 imported</source>
        <translation>已导入 %1</translation>
    </message>
    <message>
        <source>%1 imported as %2 (the name was taken)</source>
        <translation>%1 已导入为 %2（名称已被占用）</translation>
    </message>
    <message>
        <source>%1 is kept already, exactly as it is</source>
        <translation>%1 已存在，内容完全相同</translation>
    </message>
    <message>
        <source>left out: the local list is full (%1 configurations)</source>
        <translation>未导入：本地配置已满（%1 套）</translation>
    </message>
    <message>
        <source>the local configurations could not be saved: %1</source>
        <translation>无法保存本地配置：%1</translation>
    </message>
    <message>
        <source>%1 of %2 configurations left out</source>
        <translation>%2 套配置中有 %1 套未导入</translation>
    </message>
    <message>
        <source>%1 of %2 configurations imported</source>
        <translation>%2 套配置中已导入 %1 套</translation>
    </message>
    <message>
        <source>there is no local configuration called %1</source>
        <translation>没有名为 %1 的本地配置</translation>
    </message>
    <message>
        <source>there is no local configuration to export</source>
        <translation>没有可导出的本地配置</translation>
    </message>
    <message>
        <source>1 configuration exported</source>
        <translation>已导出 1 套配置</translation>
    </message>
    <message>
        <source>%1 configurations exported</source>
        <translation>已导出 %1 套配置</translation>
    </message>
</context>
</TS>
