<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Applications starting with %@</source>
        <translation>以 %@ 開頭的應用程式</translation>
    </message>
    <message>
        <source>%@ (selected: %@)</source>
        <translation>%1$@（已選：%2$@）</translation>
    </message>
</context>
</TS>
