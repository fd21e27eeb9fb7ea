<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Screen %lld, %@, %@</source>
        <translation>화면 %lld, %@, %@</translation>
    </message>
    <message>
        <source>Permission Required</source>
        <translation>권한 필요</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Grant Permission</source>
        <translation>권한 허용</translation>
    </message>
</context>
</TS>
