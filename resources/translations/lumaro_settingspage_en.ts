<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Lumaro</name>
    <message>
        <source>Hide Dock Icon</source>
        <translation>Hide Taskbar Entry</translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation>Show Tray Icon</translation>
    </message>
    <message>
        <source>Launch at Login needs approval in System Settings.</source>
        <translation>Launch at Login needs approval in the system settings.</translation>
    </message>
    <message>
        <source>Open Login Items</source>
        <translation>Open Startup Applications</translation>
    </message>
</context>
</TS>
