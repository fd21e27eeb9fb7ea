<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Lumaro</name>
    <message>
        <source>Applications starting with %@</source>
        <translation>%@(으)로 시작하는 응용 프로그램</translation>
    </message>
    <message>
        <source>%@ (selected: %@)</source>
        <translation>%1$@ (선택됨: %2$@)</translation>
    </message>
</context>
</TS>
