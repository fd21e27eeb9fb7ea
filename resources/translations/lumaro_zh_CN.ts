<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Screen %lld, %@, %@</source>
        <translation>屏幕 %lld，%@，%@</translation>
    </message>
</context>
</TS>
