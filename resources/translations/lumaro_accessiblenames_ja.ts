<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>%@, first key</source>
        <translation>%@、1 番目のキー</translation>
    </message>
    <message>
        <source>%@, second key</source>
        <translation>%@、2 番目のキー</translation>
    </message>
    <message>
        <source>%@, third key</source>
        <translation>%@、3 番目のキー</translation>
    </message>
    <message>
        <source>%@: %@</source>
        <translation>%@：%@</translation>
    </message>
    <message>
        <source>Moves the pointer to %@</source>
        <translation>ポインタを %@ に移動します</translation>
    </message>
</context>
</TS>
