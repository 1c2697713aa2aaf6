<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TavoCfgWidget</name>
    <message>
        <source>Three congigurations of the current device storage</source>
        <translation>Tavo配置</translation>
    </message>
    <message>
        <source>refresh tavo config</source>
        <translation>重新读取Tavo配置</translation>
    </message>
    <message>
        <source>more cfg</source>
        <translation>更多配置</translation>
    </message>
    <message>
        <source>new cfg</source>
        <translation>新建配置</translation>
    </message>
</context>
<context>
    <name>TavoCfgDisplayWidget</name>
    <message>
        <source>this page is the cfg of the tavo, click the apply button to sync to tavo</source>
        <translation>*本页面为Tavo内配置，点击【编辑】可进行修改并同步生效</translation>
    </message>
    <message>
        <source>applying</source>
        <translation>应用中</translation>
    </message>
    <message>
        <source>edit config</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>关于Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>使用教程</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>恢复初始设置</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>版本号：V2.0</translation>
    </message>
</context>
<context>
    <name>MoreCfgWidget</name>
    <message>
        <source>more config</source>
        <translation>更多配置</translation>
    </message>
    <message>
        <source>new cfg</source>
        <translation>新建配置</translation>
    </message>
    <message>
        <source>no more config</source>
        <translation>当前暂无更多配置方案</translation>
    </message>
    <message>
        <source>this page is the local cfg of the computer, click the apply button to sync to tavo</source>
        <translation>*本页面为电脑本地配置，点击【应用】可同步至Tavo</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>关于Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>使用教程</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>恢复初始设置</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>版本号：V2.0</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>导入…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>导出…</translation>
    </message>
    <message>
        <source>back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>MoreCfgDisplayWidget</name>
    <message>
        <source>this page is the local cfg of the computer, click the apply button to sync to tavo</source>
        <translation>*本页面为电脑本地配置，点击【应用】可同步至Tavo</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>edit config</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>关于Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>使用教程</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>恢复初始设置</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>版本号：V2.0</translation>
    </message>
</context>
<context>
    <name>NewCfgDialog</name>
    <message>
        <source>new cfg name</source>
        <translation>新建配置名称</translation>
    </message>
    <message>
        <source>maximum number of characters is 4</source>
        <translation>最长限4个汉字</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>config name cannot be empty</source>
        <translation>配置名称不能为空</translation>
    </message>
    <message>
        <source>config name</source>
        <translation>名称“</translation>
    </message>
    <message>
        <source>has already exists</source>
        <translation>”已被占用，请输入其他名称</translation>
    </message>
</context>
<context>
    <name>SyncDialog</name>
    <message>
        <source>tavo supports only three config</source>
        <translation>Tavo只支持&lt;font color=#0bcdff&gt;3套&lt;/font&gt;配置</translation>
    </message>
    <message>
        <source>select the config to be replaced</source>
        <translation>请选择要&lt;font color=#0bcdff&gt;替换&lt;/font&gt;的配置方案</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Please select one of them to replace</source>
        <translation>请选择任意一个进行替换！</translation>
    </message>
</context>
<context>
    <name>DeleteCfgDialog</name>
    <message>
        <source>are you sure to delete this cfg?</source>
        <translation>确定要删除该套配置吗？</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
</context>
</TS>
