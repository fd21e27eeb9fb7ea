<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Settings could not be saved to %@. Changes last until Lumaro quits.</source>
        <translation>设置无法保存到 %@。更改将保留到 Lumaro 退出为止。</translation>
    </message>
    <message>
        <source>%@ could not be read or copied, so Lumaro leaves it as it is and saves nothing.</source>
        <translation>无法读取或复制 %@，因此 Lumaro 不会改动它，也不会保存任何内容。</translation>
    </message>
    <message>
        <source>Your settings file could not be read, so Lumaro started with default settings. A copy was kept at %@.</source>
        <translation>无法读取您的设置文件，因此 Lumaro 以默认设置启动。已在 %@ 保留一份副本。</translation>
    </message>
</context>
</TS>
