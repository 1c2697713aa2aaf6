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
        <source>Nothing was changed on this computer.</source>
        <translation>本机上的内容没有任何改动。</translation>
    </message>
    <message>
        <source>The changes to “%1” could not be saved.</source>
        <translation>“%1”的修改未能保存。</translation>
    </message>
    <message>
        <source>The new configuration “%1” could not be saved.</source>
        <translation>新配置“%1”未能保存。</translation>
    </message>
    <message>
        <source>“%1” could not be deleted.</source>
        <translation>“%1”未能删除。</translation>
    </message>
    <message>
        <source>The keypad&apos;s configurations could not be saved in the local list.</source>
        <translation>Tavo上的配置未能保存到本地列表。</translation>
    </message>
    <message>
        <source>The edited configuration is on the keypad, but its copy could not be saved.</source>
        <translation>修改后的配置已写入Tavo，但未能保存到本地列表。</translation>
    </message>
    <message>
        <source>“%1” was not written to the keypad and could not be kept in the local list either.</source>
        <translation>“%1”未能写入Tavo，也未能保存到本地列表。</translation>
    </message>
    <message>
        <source>“%1” was not written to the keypad. It is kept in the local list as “%2”.</source>
        <translation>“%1”未能写入Tavo，\n已保存在本地列表中，名称为\n“%2”</translation>
    </message>
    <message>
        <source>Slot %1 of the keypad (“%2”) does not hold everything that was written. Write it again?</source>
        <translation>Tavo第%1套配置“%2”\n未完整写入，要重新写入吗？</translation>
    </message>
    <message>
        <source>The keypad was reset, but the local list could not be replaced by the presets.</source>
        <translation>Tavo已恢复出厂设置，但本地列表未能替换为预设配置。</translation>
    </message>
    <message>
        <source>Factory settings restored; the previous local list is kept as</source>
        <translation>恢复完成，原有的本地列表另存为</translation>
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
    <message>
        <source>minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
