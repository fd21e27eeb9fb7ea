<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>%@, first key</source>
        <translation>%@，第一个键</translation>
    </message>
    <message>
        <source>%@, second key</source>
        <translation>%@，第二个键</translation>
    </message>
    <message>
        <source>%@, third key</source>
        <translation>%@，第三个键</translation>
    </message>
    <message>
        <source>%@: %@</source>
        <translation>%@：%@</translation>
    </message>
    <message>
        <source>Moves the pointer to %@</source>
        <translation>将指针移到 %@</translation>
    </message>
</context>
</TS>
