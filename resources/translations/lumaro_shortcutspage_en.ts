<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Lumaro</name>
    <message>
        <source>Control + Option may conflict with macOS VoiceOver shortcuts.</source>
        <translation>Ctrl+Alt may conflict with the screen reader's shortcuts.</translation>
    </message>
    <message>
        <source>Open macOS Keyboard Shortcuts</source>
        <translation>Open Keyboard Shortcut Settings</translation>
    </message>
    <message>
        <source>%@ is reserved by another app or macOS; the owner is not exposed.</source>
        <translation>%@ is reserved by another app or the system; the owner is not exposed.</translation>
    </message>
</context>
</TS>
