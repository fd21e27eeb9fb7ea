<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>%@, first key</source>
        <translation>%@, 첫 번째 키</translation>
    </message>
    <message>
        <source>%@, second key</source>
        <translation>%@, 두 번째 키</translation>
    </message>
    <message>
        <source>%@, third key</source>
        <translation>%@, 세 번째 키</translation>
    </message>
    <message>
        <source>%@: %@</source>
        <translation>%@: %@</translation>
    </message>
    <message>
        <source>Moves the pointer to %@</source>
        <translation>포인터를 %@(으)로 이동합니다</translation>
    </message>
</context>
</TS>
