<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>The folder %@ cannot be written to.</source>
        <translation>无法写入文件夹 %@。</translation>
    </message>
    <message>
        <source>%@ belongs to another program and was left unchanged.</source>
        <translation>%@ 属于其他程序，未作更改。</translation>
    </message>
    <message>
        <source>%@ cannot be read and was left unchanged.</source>
        <translation>无法读取 %@，未作更改。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be written.</source>
        <translation>无法写入启动项 %@。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be removed.</source>
        <translation>无法删除启动项 %@。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path.</source>
        <translation>没有存放启动项的文件夹：XDG_CONFIG_HOME 和 HOME 都不是完整路径。</translation>
    </message>
</context>
</TS>
