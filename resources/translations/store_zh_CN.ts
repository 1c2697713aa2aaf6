<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DefaultConfigData</name>
    <message>
        <source>ZBrush</source>
        <translation>ZBrush</translation>
    </message>
    <message>
        <source>SAI</source>
        <translation>SAI</translation>
    </message>
    <message>
        <source>hide ZScript</source>
        <translation>Hide ZScript</translation>
    </message>
    <message>
        <source>Z strength</source>
        <translation>Z强度</translation>
    </message>
    <message>
        <source>anti-aliasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <source>color</source>
        <translation>拾取颜色</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>标记物体</translation>
    </message>
    <message>
        <source>Fill layer</source>
        <translation>填充颜色</translation>
    </message>
    <message>
        <source>Drawing indicator</source>
        <translation>Draw指示器</translation>
    </message>
    <message>
        <source>Zooming mode</source>
        <translation>缩放模式</translation>
    </message>
    <message>
        <source>All mask</source>
        <translation>全部遮罩</translation>
    </message>
    <message>
        <source>rotate</source>
        <translation>顺/逆旋转</translation>
    </message>
    <message>
        <source>back up</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Subdivision mesh</source>
        <translation>细分网格</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>the ground grid</source>
        <translation>地面网格</translation>
    </message>
    <message>
        <source>pen</source>
        <translation>铅笔/钢笔</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>eraser</source>
        <translation>橡皮</translation>
    </message>
    <message>
        <source>new canvas</source>
        <translation>新建画布</translation>
    </message>
    <message>
        <source>color pen</source>
        <translation>水彩笔</translation>
    </message>
    <message>
        <source>save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>District to wipe</source>
        <translation>选区擦</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>switch colors</source>
        <translation>切换颜色</translation>
    </message>
    <message>
        <source>brush</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>layer list</source>
        <translation>图层列表</translation>
    </message>
    <message>
        <source>palette</source>
        <translation>色板</translation>
    </message>
    <message>
        <source>lasso</source>
        <translation>套索</translation>
    </message>
    <message>
        <source>fast menu</source>
        <translation>快速菜单</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>拷贝</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>copy selection</source>
        <translation>复制选区</translation>
    </message>
    <message>
        <source>revocation</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>adjust HSB</source>
        <translation>HSB调整</translation>
    </message>
    <message>
        <source>reform</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>deselect</source>
        <translation>取消选区</translation>
    </message>
    <message>
        <source>deformation pattern</source>
        <translation>变形模式</translation>
    </message>
    <message>
        <source>brushsize--</source>
        <translation>画笔减</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>清除图层</translation>
    </message>
    <message>
        <source>brushsize++</source>
        <translation>画笔加</translation>
    </message>
</context>
</TS>
