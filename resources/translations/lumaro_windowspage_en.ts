<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Lumaro</name>
    <message>
        <source>VoiceOver is enabled and may capture these move shortcuts. Choose a combination without Control + Option.</source>
        <translation>The screen reader is on and may capture these move shortcuts. Choose a combination without Ctrl+Alt.</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these tiling shortcuts. Choose a combination without Control + Option.</source>
        <translation>The screen reader is on and may capture these tiling shortcuts. Choose a combination without Ctrl+Alt.</translation>
    </message>
    <message>
        <source>Window shortcuts are active; VoiceOver conflict detected</source>
        <translation>Window shortcuts are active; screen reader conflict detected</translation>
    </message>
    <message>
        <source>In Privacy &amp; Security &gt; Accessibility, turn on Lumaro. Unlock the settings if macOS asks for your password.</source>
        <translation>In the desktop's accessibility settings, turn on assistive technology support (Allow Accessibility on the Windows page does the same). Enter your password if the system asks for it.</translation>
    </message>
    <message>
        <source>System Settings could not be opened. Open it manually: Privacy &amp; Security &gt; Accessibility.</source>
        <translation>The system settings could not be opened. Open the desktop's accessibility settings yourself.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Open Accessibility Settings</translation>
    </message>
    <message>
        <source>Enable Lumaro</source>
        <translation>Turn on assistive technology support</translation>
    </message>
    <message>
        <source>Lumaro is not enabled yet.</source>
        <translation>Assistive technology support is not on yet.</translation>
    </message>
</context>
</TS>
