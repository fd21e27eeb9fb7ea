<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Applications starting with %@</source>
        <translation>以 %@ 开头的应用程序</translation>
    </message>
    <message>
        <source>%@ (selected: %@)</source>
        <translation>%1$@（已选：%2$@）</translation>
    </message>
</context>
</TS>
