<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Lumaro</name>
    <message>
        <source>macOS could not move the cursor</source>
        <translation>The system could not move the cursor</translation>
    </message>
</context>
</TS>
