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
    <message>
        <source>Permission Required</source>
        <translation>需要权限</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Grant Permission</source>
        <translation>授予权限</translation>
    </message>
</context>
</TS>
