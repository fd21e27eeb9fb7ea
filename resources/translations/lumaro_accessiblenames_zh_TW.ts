<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>%@, first key</source>
        <translation>%@，第一個鍵</translation>
    </message>
    <message>
        <source>%@, second key</source>
        <translation>%@，第二個鍵</translation>
    </message>
    <message>
        <source>%@, third key</source>
        <translation>%@，第三個鍵</translation>
    </message>
    <message>
        <source>%@: %@</source>
        <translation>%@：%@</translation>
    </message>
    <message>
        <source>Moves the pointer to %@</source>
        <translation>將指標移到 %@</translation>
    </message>
</context>
</TS>
