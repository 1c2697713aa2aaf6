<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TavoCfgWidget</name>
    <message>
        <source>Three congigurations of the current device storage</source>
        <translation>On the Tavo</translation>
    </message>
    <message>
        <source>refresh tavo config</source>
        <translation>Read the Tavo again</translation>
    </message>
    <message>
        <source>more cfg</source>
        <translation>More configs</translation>
    </message>
    <message>
        <source>new cfg</source>
        <translation>New config</translation>
    </message>
</context>
<context>
    <name>TavoCfgDisplayWidget</name>
    <message>
        <source>this page is the cfg of the tavo, click the apply button to sync to tavo</source>
        <translation>*Stored on the Tavo. Click “Edit” to change it and write it back.</translation>
    </message>
    <message>
        <source>applying</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>edit config</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>About Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>Version V2.0</translation>
    </message>
</context>
<context>
    <name>MoreCfgWidget</name>
    <message>
        <source>more config</source>
        <translation>More configs</translation>
    </message>
    <message>
        <source>new cfg</source>
        <translation>New config</translation>
    </message>
    <message>
        <source>no more config</source>
        <translation>No configurations yet</translation>
    </message>
    <message>
        <source>this page is the local cfg of the computer, click the apply button to sync to tavo</source>
        <translation>*Kept on this computer. Click “Apply” to write one to the Tavo.</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>About Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>Version V2.0</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>MoreCfgDisplayWidget</name>
    <message>
        <source>this page is the local cfg of the computer, click the apply button to sync to tavo</source>
        <translation>*Kept on this computer. Click “Apply” to write one to the Tavo.</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>edit config</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>about tavo</source>
        <translation>About Tavo</translation>
    </message>
    <message>
        <source>course</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>reset config</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <source>version v2</source>
        <translation>Version V2.0</translation>
    </message>
</context>
<context>
    <name>NewCfgDialog</name>
    <message>
        <source>new cfg name</source>
        <translation>New config name</translation>
    </message>
    <message>
        <source>maximum number of characters is 4</source>
        <translation>up to 14 letters</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>create</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>config name cannot be empty</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>config name</source>
        <translation>The name “</translation>
    </message>
    <message>
        <source>has already exists</source>
        <translation>” is taken, please enter another name</translation>
    </message>
</context>
<context>
    <name>SyncDialog</name>
    <message>
        <source>tavo supports only three config</source>
        <translation>The Tavo holds &lt;font color=#0bcdff&gt;3&lt;/font&gt; configurations</translation>
    </message>
    <message>
        <source>select the config to be replaced</source>
        <translation>Which one shall be &lt;font color=#0bcdff&gt;replaced&lt;/font&gt;?</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>accept</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Please select one of them to replace</source>
        <translation>Please choose the one to replace.</translation>
    </message>
</context>
<context>
    <name>DeleteCfgDialog</name>
    <message>
        <source>are you sure to delete this cfg?</source>
        <translation>Delete this configuration?</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
</context>
</TS>
