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
    <message>
        <source>synchronizing configuration</source>
        <translation>正在同步配置</translation>
    </message>
    <message>
        <source>sync config successd</source>
        <translation>读取成功</translation>
    </message>
    <message>
        <source>configuration replacing</source>
        <translation>Tavo配置替换中</translation>
    </message>
    <message>
        <source>config has been executed</source>
        <translation>配置切换成功</translation>
    </message>
    <message>
        <source>sync cfg failed</source>
        <translation>应用失败</translation>
    </message>
    <message>
        <source>swtich cfg success</source>
        <translation>配置切换成功</translation>
    </message>
    <message>
        <source>swtich cfg fail</source>
        <translation>配置切换失败</translation>
    </message>
    <message>
        <source>config has taken effect</source>
        <translation>配置已生效</translation>
    </message>
    <message>
        <source>Are you sure you want to restore the device to factory Settings? This will erase any configuration you have made? </source>
        <translation>您确定要将Tavo恢复为出厂设置吗？这将抹掉您所有的自定义设置数据。</translation>
    </message>
    <message>
        <source>restore tavo config ......</source>
        <translation>恢复出厂设置中···</translation>
    </message>
    <message>
        <source>restore success</source>
        <translation>恢复完成</translation>
    </message>
    <message>
        <source>Failed to restore factory Settings,  please check Bluetooth connected, and sure not sleep, then try again!</source>
        <translation>恢复出厂设置失败，请先检查连接是否正常，并确保Tavo未休眠，然后重试！</translation>
    </message>
    <message>
        <source>the number of config cannot exceed 100</source>
        <translation>配置列表不能超过100套配置</translation>
    </message>
    <message>
        <source>cfg edit done</source>
        <translation>配置编辑完成</translation>
    </message>
    <message>
        <source>config name connot be empty</source>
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
    <message>
        <source>Import configurations</source>
        <translation>导入配置</translation>
    </message>
    <message>
        <source>Export configuration</source>
        <translation>导出配置</translation>
    </message>
    <message>
        <source>Tavokit configurations (*.json)</source>
        <translation>Tavo 配置文件 (*.json)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
</context>
</TS>
