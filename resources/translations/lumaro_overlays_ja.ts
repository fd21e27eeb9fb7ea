<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Screen %lld, %@, %@</source>
        <translation>画面 %lld、%@、%@</translation>
    </message>
    <message>
        <source>Permission Required</source>
        <translation>権限が必要です</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Grant Permission</source>
        <translation>権限を付与</translation>
    </message>
</context>
</TS>
