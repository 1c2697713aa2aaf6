<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ConfigFile</name>
    <message>
        <source>the file is %1 bytes long; a file of configurations is at most %2 bytes</source>
        <translation>the file is %1 bytes long; a file of configurations is at most %2 bytes</translation>
    </message>
    <message>
        <source>it is not a configuration object</source>
        <translation>it is not a configuration object</translation>
    </message>
    <message>
        <source>it has no name (&quot;name&quot; is missing or not text)</source>
        <translation>it has no name (&quot;name&quot; is missing or not text)</translation>
    </message>
    <message>
        <source>the name is empty</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>the name is %1 bytes long in UTF-8; at most %2 fit the keypad</source>
        <translation>the name is %1 bytes long in UTF-8; at most %2 fit the keypad</translation>
    </message>
    <message>
        <source>the name contains control characters</source>
        <translation>the name contains control characters</translation>
    </message>
    <message>
        <source>&quot;duration&quot; is missing or not a whole number from 0 to %1</source>
        <translation>&quot;duration&quot; is missing or not a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>&quot;macmode&quot; is missing or not true or false</source>
        <translation>&quot;macmode&quot; is missing or not true or false</translation>
    </message>
    <message>
        <source>&quot;keys&quot; is missing or not a list</source>
        <translation>&quot;keys&quot; is missing or not a list</translation>
    </message>
    <message>
        <source>key %1 is not an object</source>
        <translation>key %1 is not an object</translation>
    </message>
    <message>
        <source>key %1: &quot;buttonType&quot; is missing or not a slot code</source>
        <translation>key %1: &quot;buttonType&quot; is missing or not a slot code</translation>
    </message>
    <message>
        <source>key %1: there is no slot %2</source>
        <translation>key %1: there is no slot %2</translation>
    </message>
    <message>
        <source>key %1: slot %2 is given twice</source>
        <translation>key %1: slot %2 is given twice</translation>
    </message>
    <message>
        <source>key %1 (slot %2): &quot;%3&quot; is missing or not a whole number from 0 to %4</source>
        <translation>key %1 (slot %2): &quot;%3&quot; is missing or not a whole number from 0 to %4</translation>
    </message>
    <message>
        <source>key %1 (slot %2): &quot;comment&quot; is missing or not text</source>
        <translation>key %1 (slot %2): &quot;comment&quot; is missing or not text</translation>
    </message>
    <message>
        <source>this is not a file of Tavokit configurations</source>
        <translation>this is not a file of Tavokit configurations</translation>
    </message>
    <message>
        <source>this is not a file of Tavokit configurations (its format is %1)</source>
        <translation>this is not a file of Tavokit configurations (its format is %1)</translation>
    </message>
    <message>
        <source>the file&apos;s &quot;version&quot; is missing or not valid</source>
        <translation>the file&apos;s &quot;version&quot; is missing or not valid</translation>
    </message>
    <message>
        <source>the file was made by a newer Tavokit (format version %1); this Tavokit reads version %2 and older: update Tavokit to import it</source>
        <translation>the file was made by a newer Tavokit (format version %1); this Tavokit reads version %2 and older: update Tavokit to import it</translation>
    </message>
    <message>
        <source>the file&apos;s &quot;configurations&quot; is missing or not a list</source>
        <translation>the file&apos;s &quot;configurations&quot; is missing or not a list</translation>
    </message>
    <message>
        <source>the file holds no configurations</source>
        <translation>the file holds no configurations</translation>
    </message>
    <message>
        <source>the file holds %1 configurations; at most %2 can be imported</source>
        <translation>the file holds %1 configurations; at most %2 can be imported</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>this is not a JSON document (%1 at byte %2)</source>
        <translation>this is not a JSON document (%1 at byte %2)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>entry %1: %2</source>
        <translation>entry %1: %2</translation>
    </message>
    <message>
        <source>entry %1 (%2): %3</source>
        <translation>entry %1 (%2): %3</translation>
    </message>
</context>
<context>
    <name>ConfigTransfer</name>
    <message>
        <source>%1 imported</source>
        <translation>%1 imported</translation>
    </message>
    <message>
        <source>%1 imported as %2 (the name was taken)</source>
        <translation>%1 imported as %2 (the name was taken)</translation>
    </message>
    <message>
        <source>%1 is kept already, exactly as it is</source>
        <translation>%1 is kept already, exactly as it is</translation>
    </message>
    <message>
        <source>left out: the local list is full (%1 configurations)</source>
        <translation>left out: the local list is full (%1 configurations)</translation>
    </message>
    <message>
        <source>the local configurations could not be saved: %1</source>
        <translation>the local configurations could not be saved: %1</translation>
    </message>
    <message>
        <source>%1 of %2 configurations left out</source>
        <translation>%1 of %2 configurations left out</translation>
    </message>
    <message>
        <source>%1 of %2 configurations imported</source>
        <translation>%1 of %2 configurations imported</translation>
    </message>
    <message>
        <source>there is no local configuration called %1</source>
        <translation>there is no local configuration called %1</translation>
    </message>
    <message>
        <source>there is no local configuration to export</source>
        <translation>there is no local configuration to export</translation>
    </message>
    <message>
        <source>1 configuration exported</source>
        <translation>1 configuration exported</translation>
    </message>
    <message>
        <source>%1 configurations exported</source>
        <translation>%1 configurations exported</translation>
    </message>
</context>
</TS>
