<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>The folder %@ cannot be written to.</source>
        <translation>無法寫入資料夾 %@。</translation>
    </message>
    <message>
        <source>%@ belongs to another program and was left unchanged.</source>
        <translation>%@ 屬於其他程式，未作變更。</translation>
    </message>
    <message>
        <source>%@ cannot be read and was left unchanged.</source>
        <translation>無法讀取 %@，未作變更。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be written.</source>
        <translation>無法寫入啟動項目 %@。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be removed.</source>
        <translation>無法移除啟動項目 %@。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path.</source>
        <translation>沒有存放啟動項目的資料夾：XDG_CONFIG_HOME 和 HOME 都不是完整路徑。</translation>
    </message>
</context>
</TS>
