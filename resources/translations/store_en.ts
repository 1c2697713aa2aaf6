<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <translation>Z intensity</translation>
    </message>
    <message>
        <source>anti-aliasing</source>
        <translation>Antialias</translation>
    </message>
    <message>
        <source>color</source>
        <translation>Pick color</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>Mark object</translation>
    </message>
    <message>
        <source>Fill layer</source>
        <translation>Fill layer</translation>
    </message>
    <message>
        <source>Drawing indicator</source>
        <translation>Draw mode</translation>
    </message>
    <message>
        <source>Zooming mode</source>
        <translation>Scale mode</translation>
    </message>
    <message>
        <source>All mask</source>
        <translation>Mask all</translation>
    </message>
    <message>
        <source>rotate</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>back up</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Subdivision mesh</source>
        <translation>Subdivide</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>the ground grid</source>
        <translation>Floor grid</translation>
    </message>
    <message>
        <source>pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>new canvas</source>
        <translation>New canvas</translation>
    </message>
    <message>
        <source>color pen</source>
        <translation>Watercolor</translation>
    </message>
    <message>
        <source>save as</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>District to wipe</source>
        <translation>Sel. eraser</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>switch colors</source>
        <translation>Swap colors</translation>
    </message>
    <message>
        <source>brush</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>layer list</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>lasso</source>
        <translation>Lasso</translation>
    </message>
    <message>
        <source>fast menu</source>
        <translation>Quick menu</translation>
    </message>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>copy selection</source>
        <translation>Copy area</translation>
    </message>
    <message>
        <source>revocation</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>adjust HSB</source>
        <translation>Adjust HSB</translation>
    </message>
    <message>
        <source>reform</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>deselect</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>deformation pattern</source>
        <translation>Transform</translation>
    </message>
    <message>
        <source>brushsize--</source>
        <translation>Brush size -</translation>
    </message>
    <message>
        <source>clear layer</source>
        <translation>Clear layer</translation>
    </message>
    <message>
        <source>brushsize++</source>
        <translation>Brush size +</translation>
    </message>
    <message>
        <source>Procreate</source>
        <translation>Procreate</translation>
    </message>
</context>
</TS>
