<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Applications starting with %@</source>
        <translation>%@ で始まるアプリケーション</translation>
    </message>
    <message>
        <source>%@ (selected: %@)</source>
        <translation>%1$@（選択中：%2$@）</translation>
    </message>
</context>
</TS>
